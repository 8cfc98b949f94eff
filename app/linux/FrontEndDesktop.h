// The desktop as the front end hands it to the game screen and the play
// controller: the system's desktop, with two additions. Every message pump
// also runs `onPump` (the front end's timers and commands, which arrive with
// the messages on Windows), and every button press sent is recorded with the
// cursor position it acted at, so that a command can tell what it pressed.
// And once the user has taken over in the terminal (TerminalTakeover), it
// brings no window to the front until they hand back.
#pragma once
#include <functional>
#include <vector>

#include "app/linux/TerminalTakeover.h"
#include "platform/Desktop.h"

namespace orvix::linuxapp {

class FrontEndDesktop : public Desktop {
 public:
  // How long a window manager gets to bring a window to the front, and how
  // often it is looked at meanwhile.
  static constexpr std::uint32_t kActivationWaitMs = 1000;
  static constexpr std::uint32_t kActivationPollMs = 5;

  explicit FrontEndDesktop(Desktop& system, WindowId terminalWindow = 0)
      : system_(system), takeover_(terminalWindow) {}

  std::function<void()> onPump;
  // Screen points of the button-down events sent, in order.
  const std::vector<Point>& Presses() const { return presses_; }
  // Mouse input the system refused (a move the desktop did not take, and the
  // press that then was not sent), so far.
  int RefusedInputs() const { return refused_; }

  std::vector<WindowId> TopLevelWindows() override { return system_.TopLevelWindows(); }
  std::vector<WindowId> Descendants(WindowId window) override { return system_.Descendants(window); }
  bool IsWindow(WindowId window) override { return system_.IsWindow(window); }
  bool IsVisible(WindowId window) override { return system_.IsVisible(window); }
  bool IsMinimized(WindowId window) override { return system_.IsMinimized(window); }
  std::string WindowTitle(WindowId window, std::size_t bufferSize) override {
    return system_.WindowTitle(window, bufferSize);
  }
  std::string WindowClass(WindowId window, std::size_t bufferSize) override {
    return system_.WindowClass(window, bufferSize);
  }
  [[nodiscard]] bool GetWindowRect(WindowId window, WindowRect& rect) override {
    return system_.GetWindowRect(window, rect);
  }
  WindowId Parent(WindowId window) override { return system_.Parent(window); }
  WindowId DesktopWindow() override { return system_.DesktopWindow(); }
  WindowId WindowFromPoint(Point screenPoint) override { return system_.WindowFromPoint(screenPoint); }
  WindowId ForegroundWindow() override;
  // Waits for a window manager to act while pumping (see PumpMessages).
  bool SetForegroundWindow(WindowId window) override;
  bool ListsWindows() override { return system_.ListsWindows(); }
  bool UserTookOver() const { return takeover_.TakenOver(); }
  int WindowDpi(WindowId window) override { return system_.WindowDpi(window); }
  std::string WindowProgramVersion(WindowId window) override { return system_.WindowProgramVersion(window); }
  std::vector<std::string> WindowProcessArguments(WindowId window) override {
    return system_.WindowProcessArguments(window);
  }
  std::string WindowBrowserPreference(WindowId window, const std::string& name) override {
    return system_.WindowBrowserPreference(window, name);
  }
  StoredDefaultZoom WindowBrowserDefaultZoom(WindowId window, BrowserEngine engine) override {
    return system_.WindowBrowserDefaultZoom(window, engine);
  }
  bool CaptureScreen(const PixelArea& area, CxImage& out) override { return system_.CaptureScreen(area, out); }
  bool SendMouseInput(const MouseInput& input) override;
  bool SendKeyInput(const KeyInput& input) override { return system_.SendKeyInput(input); }
  Point CursorPos() override { return system_.CursorPos(); }
  bool CursorKnown() override { return system_.CursorKnown(); }
  void SetCursorPos(Point screenPoint) override { system_.SetCursorPos(screenPoint); }
  bool IsKeyDown(int virtualKey) override { return system_.IsKeyDown(virtualKey); }
  int GetSystemMetric(Metric metric) override { return system_.GetSystemMetric(metric); }
  std::uint32_t TickCount() override { return system_.TickCount(); }
  void Sleep(std::uint32_t ms) override { system_.Sleep(ms); }
  void PumpMessages() override;
  bool DisplayGone() override { return system_.DisplayGone(); }

 private:
  Desktop& system_;
  std::vector<Point> presses_;
  int refused_ = 0;
  TerminalTakeover takeover_;
  bool activating_ = false;  // a bring-to-front is being waited for
};

}  // namespace orvix::linuxapp
