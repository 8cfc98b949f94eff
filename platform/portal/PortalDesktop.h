// The Desktop of a Wayland session, through the desktop portal: one screen
// that the user allowed this program to see and drive (see PortalSession.h),
// its pictures from PipeWire (see PipeWireFrames.h), input through the
// portal's remote desktop. Wayland shows no program the other windows, so
// there are none here: the shared screen stands as the one window,
// DesktopWindow(), whose rectangle is the screen in its stream's pixels.
// Screen coordinates are those pixels, (0, 0) the screen's top left.
#pragma once
#include <memory>
#include <string>

#include "platform/Desktop.h"
#include "platform/portal/PointerSpace.h"
#include "platform/portal/PortalOptions.h"
#include "platform/portal/StreamOutput.h"
#include "platform/portal/WaylandOutputs.h"

namespace orvix {

namespace portal {
class PortalSession;
class StopShortcut;
class PipeWireFrames;
class HeldPresses;
}  // namespace portal

class PortalDesktop : public Desktop {
 public:
  // The id of the shared screen.
  static constexpr WindowId kScreenWindow = 1;

  // Opens the portal session (the user may be asked in the desktop's
  // dialog), connects to its screen's stream and waits for the first picture.
  // Null, with a one-line reason in `error`, when any of it fails.
  static std::unique_ptr<PortalDesktop> Open(const PortalOptions& options, std::string& error);
  // Releases what is still held, stops the stream and closes the session.
  ~PortalDesktop() override;

  // Whether the desktop ended the sharing: it closed the session, the
  // portal went, or the screen's stream left PipeWire (GNOME removes it a
  // moment before it closes the session). DisplayGone() then holds too.
  bool SessionClosed() const;
  // Why the display is gone, one line; empty while it is not.
  std::string GoneReason() const;
  // Why the restore token could not be kept (the user will be asked again
  // next time); empty when it was.
  std::string TokenNote() const;
  // Where the screen's scale is fractional and the desktop offers programs
  // no fractional scale (GNOME 43), why the game cannot be played, in one
  // line; empty otherwise.
  std::string ScaleNote();
  // The buffers the screen's stream agreed on with the desktop: this
  // program keeps one of them, with the latest picture.
  int StreamBuffers() const;
  // Where the desktop takes the pointer to a part of the screen only, which
  // part, in one line; empty when it takes it everywhere.
  std::string PointerNote() const;
  // Binds the key that, held, stops AutoPlay, where the desktop offers
  // global shortcuts (once; later calls give the same answer). The keys as
  // the desktop describes them; empty when there is none, with a one-line
  // reason in `note` when binding failed.
  std::string BindStopKey(std::string& note);

  std::vector<WindowId> TopLevelWindows() override { return {}; }
  std::vector<WindowId> Descendants(WindowId) override { return {}; }
  bool IsWindow(WindowId window) override;
  bool IsVisible(WindowId window) override { return IsWindow(window); }
  bool IsMinimized(WindowId) override { return false; }
  std::string WindowTitle(WindowId, std::size_t) override { return {}; }
  // The class a browser's window has on Windows, for the one browser engine
  // this user runs (see RunningBrowsers.h); empty when none or both run.
  std::string WindowClass(WindowId window, std::size_t bufferSize) override;
  [[nodiscard]] bool GetWindowRect(WindowId window, WindowRect& rect) override;
  WindowId Parent(WindowId) override { return 0; }
  WindowId DesktopWindow() override { return kScreenWindow; }
  // The screen for any point on it; none off it.
  WindowId WindowFromPoint(Point screenPoint) override;
  WindowId ForegroundWindow() override { return kScreenWindow; }
  bool SetForegroundWindow(WindowId window) override { return IsWindow(window); }
  // Only the screen: the game is looked for on it, and no keys are sent,
  // since nothing tells which window has the keyboard.
  bool ListsWindows() override { return false; }
  // 96 times the stream's pixels per logical pixel of the screen: 192 on a
  // screen scaled to 200 %. Where the two sizes are the same (monitors laid
  // out in their own pixels) 96 times the Wayland output's scale; 96 where
  // nothing tells.
  int WindowDpi(WindowId window) override;
  // What the one running browser's process tells (see WindowClass); nothing
  // when its main process is not the only one.
  std::string WindowProgramVersion(WindowId window) override;
  std::vector<std::string> WindowProcessArguments(WindowId window) override;
  std::string WindowBrowserPreference(WindowId window, const std::string& name) override;
  StoredDefaultZoom WindowBrowserDefaultZoom(WindowId window, BrowserEngine engine) override;

  // From the latest picture; black outside the screen; false before the
  // first picture and once the display is gone.
  bool CaptureScreen(const PixelArea& area, CxImage& out) override;

  // Moves (absolute ones over the screen, as normalised 0..65535) and the
  // three buttons; the wheel is not sent. A move the portal refuses sends no
  // button press until the next move that it takes.
  bool SendMouseInput(const MouseInput& input) override;
  // The core's keys (see PortalKeys.h); false for any other key and when the
  // portal refused it.
  bool SendKeyInput(const KeyInput& input) override;
  void ReleaseHeldInput();
  // Where the user's pointer is as the stream's cursor metadata last told
  // it; else where this program last put it (Wayland tells no program where
  // the pointer is).
  Point CursorPos() override;
  // Neither told nor moved by this program yet: not known.
  bool CursorKnown() override;
  // A move like any other: the portal has no way to place the pointer silently.
  void SetCursorPos(Point screenPoint) override;
  // Wayland tells no program the state of keys and buttons. The primary
  // button counts as down while the stop key is held (see BindStopKey):
  // holding it stops AutoPlay as holding the button does elsewhere.
  bool IsKeyDown(int virtualKey) override;
  // Whether the stop key is held now.
  bool StopKeyHeld() const;
  int GetSystemMetric(Metric metric) override;

  std::uint32_t TickCount() override;
  void Sleep(std::uint32_t ms) override;
  // Runs the portal's signals that arrived: how the session's end is seen.
  void PumpMessages() override;
  bool DisplayGone() override;

 private:
  PortalDesktop(std::unique_ptr<portal::PortalSession> session, std::unique_ptr<portal::PipeWireFrames> frames);
  // The screen's size in stream pixels: the latest picture's, else the
  // stream's; 0 x 0 before either is known.
  void ScreenSize(int& width, int& height) const;
  // The output that shows the shared screen, as far as Wayland tells it.
  std::optional<portal::OutputInfo> ScreenOutput() const;
  // How the screen's pixels map to the portal's pointer positions.
  portal::PointerSpace Pointers() const;
  // Moves the pointer to the pixel (held on the screen); false when the
  // portal refused it.
  bool MoveTo(Point point);

  std::unique_ptr<portal::PortalSession> session_;
  std::unique_ptr<portal::PipeWireFrames> frames_;
  std::unique_ptr<portal::StopShortcut> stopKey_;  // shares the session's connection: goes before it
  bool stopKeyAsked_ = false;
  std::string stopKeyNote_;
  portal::WaylandOutputs outputs_;  // as they were when the sharing started
  portal::Compositor compositor_ = portal::Compositor::Other;
  std::unique_ptr<portal::HeldPresses> held_;  // declared last but for plain values: releases before the session goes
  Point cursor_;
  bool moved_ = false;
  bool moveRefused_ = false;
};

}  // namespace orvix
