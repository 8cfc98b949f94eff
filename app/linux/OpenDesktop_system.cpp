#include "app/linux/OpenDesktop.h"

#include "app/linux/InterruptSignals.h"
#include "platform/portal/PortalDesktop.h"
#include "platform/x11/X11Desktop.h"

namespace orvix::linuxapp {

std::unique_ptr<Desktop> OpenDesktop(DesktopKind kind, CommandContext& context, std::string& error) {
  if (kind == DesktopKind::X11) return X11Desktop::Open(nullptr, error);
  PortalOptions options;
  if (!context.configFolder.empty()) options.restoreTokenPath = context.configFolder + "/portal-restore-token";
  options.stopAsked = [&context] { return InterruptArrived() || (context.openAbandoned && context.openAbandoned()); };
  std::unique_ptr<PortalDesktop> desktop = PortalDesktop::Open(options, error);
  if (!desktop) return nullptr;
  if (!desktop->TokenNote().empty()) context.err << "orvix: " << desktop->TokenNote() << '\n';
  if (!desktop->PointerNote().empty()) context.err << "orvix: " << desktop->PointerNote() << '\n';
  if (!desktop->ScaleNote().empty()) context.err << "orvix: " << desktop->ScaleNote() << '\n';
  // The desktop lives as long as the command that asks this.
  PortalDesktop* portal = desktop.get();
  context.sharingStopped = [portal] { return portal->SessionClosed(); };
  context.bindStopKey = [portal](std::string& note) { return portal->BindStopKey(note); };
  context.stopKeyHeld = [portal] { return portal->StopKeyHeld(); };
  return desktop;
}

}  // namespace orvix::linuxapp
