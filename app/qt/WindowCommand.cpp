#include "app/qt/WindowCommand.h"

#include <QApplication>
#include <cstdlib>

#include "app/linux/DesktopChoice.h"
#include "app/linux/SettingsLocation.h"
#include "app/qt/DataFolder.h"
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
  if (QGuiApplication::platformName().isEmpty() && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    context.err << "orvix window: no display to show the window on ($DISPLAY and $WAYLAND_DISPLAY are unset)\n";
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
  setup.portal = linuxapp::ChooseDesktop(context.desktopNamed, std::getenv("XDG_SESSION_TYPE"),
                                         std::getenv("WAYLAND_DISPLAY")) == linuxapp::DesktopKind::Portal;
  setup.openDesktop = [&context](std::string& reason) { return context.openDesktop(reason); };

  OrvixWindow window(std::move(setup));
  window.Start();
  return app.exec() == 0 ? 0 : 1;
}

}  // namespace orvix::qtapp
