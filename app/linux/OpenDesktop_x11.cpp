#include "app/linux/OpenDesktop.h"

#include "platform/x11/X11Desktop.h"

namespace orvix::linuxapp {

std::unique_ptr<Desktop> OpenDesktop(std::string& error) { return X11Desktop::Open(nullptr, error); }

}  // namespace orvix::linuxapp
