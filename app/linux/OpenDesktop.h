// The desktop `orvix` plays on: the X11 display named by $DISPLAY, or the
// Wayland desktop through its portal (see DesktopChoice.h).
#pragma once
#include <memory>
#include <string>

#include "app/linux/CommandContext.h"
#include "app/linux/DesktopChoice.h"
#include "platform/Desktop.h"

namespace orvix::linuxapp {

// Null, with a one-line reason, when there is no such desktop or it lacks
// what the program needs (XTest for the input on X11; a portal with remote
// desktop, and the user's consent, on Wayland). Through the portal the
// permission to share is kept in the settings folder where the portal can
// remember it, and the context learns to tell a sharing the user stopped.
std::unique_ptr<Desktop> OpenDesktop(DesktopKind kind, CommandContext& context, std::string& error);

}  // namespace orvix::linuxapp
