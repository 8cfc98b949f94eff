// The desktop the window plays on, for the window's whole life: the X11
// display at once, or on Wayland the screen the user shares through the
// portal, asked for once, on a worker thread, so that the window stays alive
// while the desktop's dialog is up. Until a screen is shared (and after the
// user stops the sharing) it is a desktop with nothing on it: the search
// finds nothing and nothing is pressed.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <atomic>
#include <thread>

#include "platform/Desktop.h"

namespace orvix::qtapp {

class SharedScreen : public Desktop {
 public:
  enum class State { None, Asking, Shared, Refused, Stopped };
  // Opens a desktop, on the worker thread for the portal (`slow`); null with
  // a one-line reason when there is none.
  using Opener = std::function<std::unique_ptr<Desktop>(std::string& reason)>;

  SharedScreen(Opener open, bool slow) : open_(std::move(open)), slow_(slow) {}
  ~SharedScreen() override;

  // Asks for the screen unless it is shared or being asked for. `done` runs
  // on the asking thread's side through `post` (the GUI thread's queue).
  void Ask(const std::function<void(std::function<void()>)>& post, const std::function<void()>& done);
  // A sharing the desktop ended is noticed here (see `sharingStopped`).
  void CheckStillShared();
  State GetState() const { return state_; }
  // Why there is no screen, one line; empty while one is shared.
  const std::string& Reason() const { return reason_; }
  // Set by the opener for a desktop the user shares: whether they stopped it.
  std::function<bool()> sharingStopped;
  // Tells a worker still waiting for the desktop's answer to give up, and
  // waits for it: what it opened is closed.
  void Abandon();
  // Asked of a worker still waiting for the desktop's answer: the window is closing.
  bool Closing() const { return closing_; }

  std::vector<WindowId> TopLevelWindows() override { return Live() ? system_->TopLevelWindows() : std::vector<WindowId>{}; }
  std::vector<WindowId> Descendants(WindowId w) override { return Live() ? system_->Descendants(w) : std::vector<WindowId>{}; }
  bool IsWindow(WindowId w) override { return Live() && system_->IsWindow(w); }
  bool IsVisible(WindowId w) override { return Live() && system_->IsVisible(w); }
  bool IsMinimized(WindowId w) override { return Live() && system_->IsMinimized(w); }
  std::string WindowTitle(WindowId w, std::size_t n) override { return Live() ? system_->WindowTitle(w, n) : std::string{}; }
  std::string WindowClass(WindowId w, std::size_t n) override { return Live() ? system_->WindowClass(w, n) : std::string{}; }
  [[nodiscard]] bool GetWindowRect(WindowId w, WindowRect& r) override { return Live() && system_->GetWindowRect(w, r); }
  WindowId Parent(WindowId w) override { return Live() ? system_->Parent(w) : 0; }
  WindowId DesktopWindow() override { return Live() ? system_->DesktopWindow() : 0; }
  WindowId WindowFromPoint(Point p) override { return Live() ? system_->WindowFromPoint(p) : 0; }
  WindowId ForegroundWindow() override { return Live() ? system_->ForegroundWindow() : 0; }
  bool SetForegroundWindow(WindowId w) override { return Live() && system_->SetForegroundWindow(w); }
  ForegroundRequest RequestForeground(WindowId w) override {
    return Live() ? system_->RequestForeground(w) : ForegroundRequest::Refused;
  }
  bool ListsWindows() override { return Live() ? system_->ListsWindows() : true; }
  int WindowDpi(WindowId w) override { return Live() ? system_->WindowDpi(w) : kDefaultDpi; }
  std::string WindowProgramVersion(WindowId w) override { return Live() ? system_->WindowProgramVersion(w) : std::string{}; }
  std::vector<std::string> WindowProcessArguments(WindowId w) override {
    return Live() ? system_->WindowProcessArguments(w) : std::vector<std::string>{};
  }
  std::string WindowBrowserPreference(WindowId w, const std::string& name) override {
    return Live() ? system_->WindowBrowserPreference(w, name) : std::string{};
  }
  StoredDefaultZoom WindowBrowserDefaultZoom(WindowId w, BrowserEngine e) override {
    return Live() ? system_->WindowBrowserDefaultZoom(w, e) : StoredDefaultZoom{};
  }
  bool CaptureScreen(const PixelArea& area, CxImage& out) override;
  bool SendMouseInput(const MouseInput& input) override { return Live() && system_->SendMouseInput(input); }
  bool SendKeyInput(const KeyInput& input) override { return Live() && system_->SendKeyInput(input); }
  Point CursorPos() override { return Live() ? system_->CursorPos() : Point{}; }
  bool CursorKnown() override { return Live() && system_->CursorKnown(); }
  void SetCursorPos(Point p) override {
    if (Live()) system_->SetCursorPos(p);
  }
  bool IsKeyDown(int key) override { return Live() && system_->IsKeyDown(key); }
  int GetSystemMetric(Metric m) override { return Live() ? system_->GetSystemMetric(m) : 0; }
  std::uint32_t TickCount() override;
  void Sleep(std::uint32_t ms) override;
  void PumpMessages() override {
    if (Live()) system_->PumpMessages();
  }
  bool DisplayGone() override { return Live() && system_->DisplayGone(); }

  // Leaves out of every capture the screen rectangle that `ownArea` gives for
  // it (the window's own pixels on a desktop that lists no windows), inclusive;
  // false: nothing left out.
  std::function<bool(const PixelArea& area, const CxImage& captured, WindowRect& own)> ownArea;

 private:
  bool Live() const { return state_ == State::Shared && system_; }

  Opener open_;
  bool slow_;
  State state_ = State::None;
  std::string reason_;
  std::unique_ptr<Desktop> system_;
  std::thread worker_;
  std::atomic<bool> closing_{false};
};

}  // namespace orvix::qtapp
