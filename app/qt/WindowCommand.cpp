#include "app/qt/WindowCommand.h"

#include <QApplication>
#include <cstdlib>

#include "app/linux/DesktopChoice.h"
#include "app/linux/SettingsLocation.h"
#include "app/qt/DataFolder.h"
#include "app/qt/DisplayReachable.h"
#include "app/qt/OrvixWindow.h"
#include "platform/ModulePath.h"

// The window's art is compiled into the program's static library, whose
// resources are registered by hand.
static void RegisterWindowArt() { Q_INIT_RESOURCE(window); }

namespace orvix::qtapp {

int RunWindow(linuxapp::CommandContext& context) {
  static int argc = 1;
  static char name[] = "orvix";
  static char* argv[] = {name, nullptr};
  QApplication::setApplicationName(QStringLiteral("orvix"));
  QApplication::setDesktopFileName(QStringLiteral("corvana-orvix"));
  const bool portal = linuxapp::ChooseDesktop(context.desktopNamed, std::getenv("XDG_SESSION_TYPE"),
                                             std::getenv("WAYLAND_DISPLAY")) == linuxapp::DesktopKind::Portal;
  // The window is shown on the desktop it plays on, unless the user chose otherwise.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", portal ? "wayland" : "xcb", 1);
  std::string why;
  if (!DisplayReachable(portal, why)) {
    context.err << "orvix window: " << why << '\n';
    return 1;
  }
  QApplication app(argc, argv);
  RegisterWindowArt();
  // The tray keeps the program running while the window is hidden there.
  QApplication::setQuitOnLastWindowClosed(false);

  OrvixWindow::Setup setup;
  setup.context = &context;
  setup.settings = linuxapp::PrepareSettingsFile(context.configFolder);
  if (!setup.settings.problem.empty()) context.err << "orvix window: " << setup.settings.problem << '\n';
  // The start-up sound is installed with the program's data; a program without it looks beside itself.
  setup.soundFolder = DataFolder(GetModuleDirectory());
  if (setup.soundFolder.empty()) setup.soundFolder = GetModuleDirectory();
  setup.portal = portal;
  setup.openDesktop = [&context](std::string& reason) { return context.openDesktop(reason); };

  OrvixWindow window(std::move(setup));
  window.Start();
  return app.exec() == 0 ? 0 : 1;
}

}  // namespace orvix::qtapp
