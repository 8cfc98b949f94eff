#include "platform/portal/PortalDesktop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "browser/BrowserClasses.h"
#include "platform/portal/HeldPresses.h"
#include "platform/portal/PipeWireFrames.h"
#include "platform/portal/PortalKeys.h"
#include "platform/portal/PortalSession.h"
#include "platform/portal/StopShortcut.h"
#include "platform/portal/PointerSpace.h"
#include "platform/portal/WaylandOutputs.h"
#include "platform/procfs/BrowserProfileZoom.h"
#include "platform/procfs/ProcessArguments.h"
#include "platform/procfs/ProfilePreferences.h"
#include "platform/procfs/ProgramVersion.h"
#include "platform/procfs/RunningBrowsers.h"
#include "screen/image/CaptureImage.h"
#include "screen/image/CxImage.h"

namespace orvix {

using portal::Press;

namespace {

constexpr int kButtonRight = 0x111;   // BTN_RIGHT
constexpr int kButtonMiddle = 0x112;  // BTN_MIDDLE

// The pixel of normalised coordinate `normalised` (0 the first pixel, 65535
// the last) on a span of `size` pixels: the nearest, so a coordinate made
// from a pixel comes back to that pixel; beyond 0..65535 the span's edges.
int PixelOfNormalised(long long normalised, int size) {
  if (size < 2) return 0;
  const double clamped = std::clamp(static_cast<double>(normalised), 0.0, 65535.0);
  return static_cast<int>(std::lround(clamped * (size - 1) / 65535.0));
}

enum class FirstPicture { Came, NotInTime, Stopped };

// Waits for the screen's first picture until the options' deadline,
// connecting the stream again each time their retry time passes without one,
// and asking the options' stop between short waits (Ctrl+C is heard at once).
FirstPicture WaitForFirstPicture(portal::PipeWireFrames& frames, const PortalOptions& options) {
  using Clock = std::chrono::steady_clock;
  constexpr std::chrono::milliseconds kStopPoll{100};
  const Clock::time_point deadline = Clock::now() + options.firstPictureDeadline;
  Clock::time_point nextRetry = Clock::now() + options.firstPictureRetry;
  for (;;) {
    if (options.stopAsked && options.stopAsked()) return FirstPicture::Stopped;
    const Clock::time_point now = Clock::now();
    if (now >= deadline) return FirstPicture::NotInTime;
    if (options.firstPictureRetry.count() > 0 && now >= nextRetry) {
      frames.Reconnect();  // should it fail, a later turn tries again
      nextRetry = now + options.firstPictureRetry;
    }
    const auto wait = std::min(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now), kStopPoll);
    if (frames.WaitForFrameAfter(0, wait)) return FirstPicture::Came;
    if (frames.Ended()) return FirstPicture::NotInTime;
  }
}

}  // namespace

std::unique_ptr<PortalDesktop> PortalDesktop::Open(const PortalOptions& options, std::string& error) {
  std::unique_ptr<portal::PortalSession> session = portal::PortalSession::Open(options, error);
  if (!session) return nullptr;
  std::unique_ptr<portal::PipeWireFrames> frames =
      portal::PipeWireFrames::Start(session->TakePipeWireConnection(), session->Stream().node, error);
  if (!frames) return nullptr;
  const FirstPicture first =
      options.firstPictureDeadline.count() > 0 ? WaitForFirstPicture(*frames, options) : FirstPicture::Came;
  if (first == FirstPicture::Stopped) {
    error = portal::kStoppedBeforePicture;
    return nullptr;
  }
  if (first == FirstPicture::NotInTime) {
    error = frames->Ended() ? frames->EndReason()
                            : frames->NoPictureReason(
                                  static_cast<int>((options.firstPictureDeadline.count() + 999) / 1000));
    return nullptr;
  }
  return std::unique_ptr<PortalDesktop>(new PortalDesktop(std::move(session), std::move(frames)));
}

PortalDesktop::PortalDesktop(std::unique_ptr<portal::PortalSession> session,
                             std::unique_ptr<portal::PipeWireFrames> frames)
    : session_(std::move(session)), frames_(std::move(frames)), outputs_(portal::ReadWaylandOutputs()),
      compositor_(portal::CompositorOfDesktop(std::getenv("XDG_CURRENT_DESKTOP"))) {
  held_ = std::make_unique<portal::HeldPresses>([this](const Press& press, bool down) {
    return press.button ? session_->PointerButton(press.code, down) : session_->Keysym(press.code, down);
  });
}

PortalDesktop::~PortalDesktop() {
  // Nothing stays pressed; then the pictures stop, then the session closes.
  held_.reset();
  stopKey_.reset();
  frames_.reset();
  session_.reset();
}

bool PortalDesktop::SessionClosed() const {
  session_->Dispatch();  // a Closed that arrived counts
  return session_->Closed() || frames_->ScreenRemoved();
}

std::string PortalDesktop::GoneReason() const {
  if (SessionClosed()) return "the screen sharing was stopped";
  if (frames_->Ended()) return frames_->EndReason();
  return {};
}

std::string PortalDesktop::TokenNote() const { return session_->TokenNote(); }

std::string PortalDesktop::BindStopKey(std::string& note) {
  if (!stopKeyAsked_) {
    stopKeyAsked_ = true;
    // The desktop may ask the user in a dialog, as for the sharing.
    constexpr std::chrono::minutes kDialogDeadline{5};
    stopKey_ = portal::StopShortcut::Bind(session_->Connection(), session_->Context(), session_->CallTimeoutMs(),
                                          kDialogDeadline, stopKeyNote_);
  }
  note = stopKeyNote_;
  return stopKey_ ? stopKey_->Keys() : std::string();
}

bool PortalDesktop::StopKeyHeld() const {
  session_->Dispatch();  // an Activated or Deactivated that arrived counts
  return stopKey_ && stopKey_->Held();
}

bool PortalDesktop::IsKeyDown(int virtualKey) { return virtualKey == kVkLButton && StopKeyHeld(); }

bool PortalDesktop::DisplayGone() { return SessionClosed() || frames_->Ended(); }

void PortalDesktop::ScreenSize(int& width, int& height) const {
  width = height = 0;
  if (frames_->PictureSize(width, height)) return;
  width = frames_->StreamWidth();
  height = frames_->StreamHeight();
}

bool PortalDesktop::IsWindow(WindowId window) { return window == kScreenWindow && !DisplayGone(); }

bool PortalDesktop::GetWindowRect(WindowId window, WindowRect& rect) {
  int width = 0, height = 0;
  ScreenSize(width, height);
  if (!IsWindow(window) || width <= 0 || height <= 0) return false;
  rect = WindowRect{0, 0, width, height};
  return true;
}

WindowId PortalDesktop::WindowFromPoint(Point screenPoint) {
  int width = 0, height = 0;
  ScreenSize(width, height);
  const bool onScreen = screenPoint.x >= 0 && screenPoint.y >= 0 && screenPoint.x < width && screenPoint.y < height;
  return onScreen && !DisplayGone() ? kScreenWindow : 0;
}

std::optional<portal::OutputInfo> PortalDesktop::ScreenOutput() const {
  int width = 0, height = 0;
  ScreenSize(width, height);
  return portal::OutputOfStream(outputs_.outputs, width, height, session_->Stream().x, session_->Stream().y);
}

int PortalDesktop::WindowDpi(WindowId window) {
  (void)window;  // one screen
  const int pixels = frames_->StreamWidth();
  const std::optional<int> logical = session_->Stream().width;
  if (logical && *logical != pixels)
    if (const std::optional<int> dpi = portal::DpiOfSizes(pixels, *logical)) return *dpi;
  // The same size in pixels and in the portal's coordinates: monitors laid
  // out in their own pixels (GNOME's default), or a portal that gives the
  // pixels (KWin 5.27), where the output tells.
  const std::optional<portal::OutputInfo> output = ScreenOutput();
  return output ? portal::OutputDpi(*output) : kDefaultDpi;
}

portal::PointerSpace PortalDesktop::Pointers() const {
  int width = 0, height = 0;
  ScreenSize(width, height);
  const std::optional<portal::OutputInfo> output = ScreenOutput();
  const portal::SharedStream& stream = session_->Stream();
  return portal::ChoosePointerSpace(compositor_, width, height, stream.width, stream.height,
                                    output ? output->logicalWidth : std::nullopt,
                                    output ? output->logicalHeight : std::nullopt);
}

int PortalDesktop::StreamBuffers() const { return frames_->BufferCount(); }

std::string PortalDesktop::ScaleNote() {
  const int dpi = WindowDpi(kScreenWindow);
  if (dpi % kDefaultDpi == 0 || outputs_.fractionalScaleOffered || outputs_.outputs.empty()) return {};
  const int percent = static_cast<int>(std::lround(100.0 * dpi / kDefaultDpi));
  return "the shared screen is at " + std::to_string(percent) +
         " %, which this desktop makes by shrinking what programs draw at the next whole scale: the game is never "
         "shown at its own size here; set the monitor to a whole scale (100 % or 200 %) to play";
}

std::string PortalDesktop::PointerNote() const {
  const portal::PointerSpace space = Pointers();
  const int width = space.ReachableWidth(), height = space.ReachableHeight();
  if (width >= space.pixelWidth && height >= space.pixelHeight) return {};
  return "the desktop takes the pointer only to the top left " + std::to_string(width) + " x " +
         std::to_string(height) + " pixels of the shared " + std::to_string(space.pixelWidth) + " x " +
         std::to_string(space.pixelHeight) + " screen (GNOME with fractional scaling): a game beyond them cannot "
         "be played";
}

namespace {

// The one browser engine this user runs on this desktop: browsers whose
// Wayland display and runtime folder are ours (a browser on another display
// shows nothing on this screen).
std::optional<procfs::RunningBrowser> ScreenBrowser() {
  procfs::SessionEnvironment session;
  for (const char* name : {"WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"})
    if (const char* value = std::getenv(name); value && *value) session.emplace_back(name, value);
  return procfs::SoleBrowser(procfs::RunningBrowsers("/proc", session));
}

// The process of the screen's browser: the main process of the one browser
// there; 0 when there is no such one.
long ScreenBrowserProcess(WindowId window) {
  if (window != PortalDesktop::kScreenWindow) return 0;
  const std::optional<procfs::RunningBrowser> browser = ScreenBrowser();
  return browser ? browser->pid : 0;
}

}  // namespace

std::string PortalDesktop::WindowClass(WindowId window, std::size_t bufferSize) {
  if (window != kScreenWindow || bufferSize == 0) return {};
  const std::optional<procfs::RunningBrowser> browser = ScreenBrowser();
  if (!browser) return {};
  const std::string name = WindowClassOfEngine(browser->engine);
  return name.substr(0, bufferSize - 1);
}

std::string PortalDesktop::WindowProgramVersion(WindowId window) {
  return procfs::ProgramVersionOfProcess(ScreenBrowserProcess(window));
}

std::vector<std::string> PortalDesktop::WindowProcessArguments(WindowId window) {
  return procfs::ArgumentsOfProcess(ScreenBrowserProcess(window));
}

std::string PortalDesktop::WindowBrowserPreference(WindowId window, const std::string& name) {
  return procfs::ProfilePreferenceOfProcess(ScreenBrowserProcess(window), name);
}

StoredDefaultZoom PortalDesktop::WindowBrowserDefaultZoom(WindowId window, BrowserEngine engine) {
  return procfs::DefaultZoomOfProcess(ScreenBrowserProcess(window), engine);
}

bool PortalDesktop::CaptureScreen(const PixelArea& area, CxImage& out) {
  // Black wherever the screen does not reach.
  if (!CreateCaptureImage(area, out)) return false;
  if (DisplayGone()) return false;
  // Only the area asked for is read, from the latest picture where it lies.
  // The image's rows are stored bottom up: from the top row, a row down is
  // a stride back.
  const portal::FrameRegion region{area.left, area.top, area.Width(), area.Height()};
  return frames_->ReadArea(region, out.Row(0), -static_cast<std::ptrdiff_t>(out.GetStride()));
}

bool PortalDesktop::MoveTo(Point point) {
  int width = 0, height = 0;
  ScreenSize(width, height);
  const Point pixel{std::clamp(point.x, 0, std::max(width - 1, 0)), std::clamp(point.y, 0, std::max(height - 1, 0))};
  const std::optional<portal::PortalPosition> position = Pointers().PositionOf(pixel);
  moveRefused_ = !position || !session_->MovePointer(position->x, position->y);
  if (moveRefused_) return false;
  cursor_ = pixel;
  moved_ = true;
  return true;
}

bool PortalDesktop::SendMouseInput(const MouseInput& input) {
  bool sent = true;
  if (input.flags & kMouseMove) {
    if (input.flags & kMouseAbsolute) {
      // The virtual screen and the primary one are the same here: the shared screen.
      int width = 0, height = 0;
      ScreenSize(width, height);
      sent = MoveTo(Point{PixelOfNormalised(input.dx, width), PixelOfNormalised(input.dy, height)});
    } else {
      sent = MoveTo(Point{cursor_.x + input.dx, cursor_.y + input.dy});
    }
  }
  // The order in which the platform applies the flags of one record.
  struct ButtonStep {
    std::uint32_t flag;
    int button;
    bool press;
  };
  constexpr ButtonStep kSteps[] = {
      {kMouseLeftDown, portal::kButtonLeft, true}, {kMouseLeftUp, portal::kButtonLeft, false},
      {kMouseRightDown, kButtonRight, true},       {kMouseRightUp, kButtonRight, false},
      {kMouseMiddleDown, kButtonMiddle, true},     {kMouseMiddleUp, kButtonMiddle, false},
  };
  for (const ButtonStep& step : kSteps) {
    if (!(input.flags & step.flag)) continue;
    const Press press{true, step.button};
    if (!step.press) {
      held_->Up(press);  // a held button is let go wherever the pointer is
    } else if (moveRefused_) {
      sent = false;  // it would press wherever the pointer was left
    } else {
      sent = held_->Down(press) && sent;
    }
  }
  return sent;
}

bool PortalDesktop::SendKeyInput(const KeyInput& input) {
  const int keysym = portal::KeysymOfVirtualKey(input.virtualKey);
  if (keysym == 0) return false;
  const Press press{false, keysym};
  return (input.flags & kKeyUp) ? held_->Up(press) : held_->Down(press);
}

void PortalDesktop::ReleaseHeldInput() { held_->ReleaseAll(); }

void PortalDesktop::SetCursorPos(Point screenPoint) { (void)MoveTo(screenPoint); }

Point PortalDesktop::CursorPos() {
  int x = 0, y = 0;
  if (frames_->CursorPosition(x, y)) return Point{x, y};
  return cursor_;
}

bool PortalDesktop::CursorKnown() {
  int x = 0, y = 0;
  return moved_ || frames_->CursorPosition(x, y);
}

int PortalDesktop::GetSystemMetric(Metric metric) {
  int width = 0, height = 0;
  ScreenSize(width, height);
  switch (metric) {
    case Metric::ScreenWidth:
    case Metric::VirtualWidth: return width;
    case Metric::ScreenHeight:
    case Metric::VirtualHeight: return height;
    case Metric::SwapButton: return 0;  // the compositor swaps them itself, if the user asked it to
    case Metric::VirtualLeft:
    case Metric::VirtualTop: return 0;
  }
  return 0;
}

std::uint32_t PortalDesktop::TickCount() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::uint64_t ms =
      static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<std::uint32_t>(ms);  // wraps every 49.7 days, as GetTickCount does
}

void PortalDesktop::Sleep(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void PortalDesktop::PumpMessages() { session_->Dispatch(); }

}  // namespace orvix
