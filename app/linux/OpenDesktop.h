// The one desktop `orvix` plays on: the X11 display named by $DISPLAY.
#pragma once
#include <memory>
#include <string>

#include "platform/Desktop.h"

namespace orvix::linuxapp {

// Null, with a one-line reason, when there is no display or it lacks what
// the program needs (the XTest extension for its input).
std::unique_ptr<Desktop> OpenDesktop(std::string& error);

}  // namespace orvix::linuxapp
