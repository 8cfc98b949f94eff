#include "sim/SimDesktop.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orvix {

SimDesktop::SimDesktop(int screenWidth, int screenHeight)
    : screenWidth_(screenWidth), screenHeight_(screenHeight), virtualScreen_{0, 0, screenWidth, screenHeight} {}

WindowId SimDesktop::AddWindow(const std::string& className, const std::string& title, WindowRect rect) {
  const WindowId id = nextId_;
  nextId_ += 4;
  Window& w = windows_[id];
  w.id = id;
  w.className = className;
  w.title = title;
  w.rect = rect;
  stack_.insert(stack_.begin(), id);
  return id;
}

WindowId SimDesktop::AddChild(WindowId parent, const std::string& className, const std::string& title) {
  const WindowId id = nextId_;
  nextId_ += 4;
  Window& w = windows_[id];
  w.id = id;
  w.parent = parent;
  w.className = className;
  w.title = title;
  if (windows_.count(parent)) w.rect = windows_[parent].rect;
  return id;
}

SimDesktop::Window& SimDesktop::Get(WindowId id) { return windows_.at(id); }

void SimDesktop::RaiseToTop(WindowId id) {
  auto it = std::find(stack_.begin(), stack_.end(), id);
  if (it == stack_.end()) return;
  stack_.erase(it);
  stack_.insert(stack_.begin(), id);
}

void SimDesktop::LowerToBottom(WindowId id) {
  auto it = std::find(stack_.begin(), stack_.end(), id);
  if (it == stack_.end()) return;
  stack_.erase(it);
  stack_.push_back(id);
}

void SimDesktop::Close(WindowId id) {
  for (WindowId child : Descendants(id)) windows_.erase(child);
  windows_.erase(id);
  stack_.erase(std::remove(stack_.begin(), stack_.end(), id), stack_.end());
  if (foreground_ == id) foreground_ = 0;
}

void SimDesktop::MoveWindow(WindowId id, WindowRect rect) { windows_.at(id).rect = rect; }

void SimDesktop::SetVirtualScreen(int left, int top, int width, int height) {
  virtualScreen_ = WindowRect{left, top, left + width, top + height};
}

void SimDesktop::SetUserKeyDown(int virtualKey, bool down) {
  if (down)
    userKeys_.insert(virtualKey);
  else
    userKeys_.erase(virtualKey);
}

std::vector<MouseInput> SimDesktop::MouseEvents() const {
  std::vector<MouseInput> out;
  for (const Event& e : events)
    if (e.kind == Event::Kind::Mouse) out.push_back(e.mouse);
  return out;
}

std::vector<KeyInput> SimDesktop::KeyEvents() const {
  std::vector<KeyInput> out;
  for (const Event& e : events)
    if (e.kind == Event::Kind::Key) out.push_back(e.key);
  return out;
}

std::vector<WindowId> SimDesktop::TopLevelWindows() { return listsWindows ? stack_ : std::vector<WindowId>(); }

WindowId SimDesktop::Answering(WindowId window) const {
  return !listsWindows && window == kDesktopId && monitorBrowser ? monitorBrowser : window;
}

std::vector<WindowId> SimDesktop::Descendants(WindowId window) {
  std::vector<WindowId> out;
  for (const auto& [id, w] : windows_) {
    if (w.parent != window) continue;
    out.push_back(id);
    for (WindowId grandChild : Descendants(id)) out.push_back(grandChild);
  }
  return out;
}

bool SimDesktop::IsWindow(WindowId window) { return window == kDesktopId || windows_.count(window) != 0; }

bool SimDesktop::IsVisible(WindowId window) {
  auto it = windows_.find(window);
  return it != windows_.end() && it->second.visible;
}

bool SimDesktop::IsMinimized(WindowId window) {
  auto it = windows_.find(window);
  return it != windows_.end() && it->second.minimized;
}

namespace {
std::string Truncated(const std::string& text, std::size_t bufferSize) {
  if (bufferSize == 0) return {};
  return text.substr(0, std::min(text.size(), bufferSize - 1));
}
}  // namespace

std::string SimDesktop::WindowTitle(WindowId window, std::size_t bufferSize) {
  auto it = windows_.find(window);
  return it == windows_.end() ? std::string() : Truncated(it->second.title, bufferSize);
}

std::string SimDesktop::WindowClass(WindowId window, std::size_t bufferSize) {
  window = Answering(window);
  if (window == kDesktopId) return Truncated("#32769", bufferSize);
  auto it = windows_.find(window);
  return it == windows_.end() ? std::string() : Truncated(it->second.className, bufferSize);
}

bool SimDesktop::GetWindowRect(WindowId window, WindowRect& rect) {
  if (window == kDesktopId) {
    rect = WindowRect{0, 0, screenWidth_, screenHeight_};
    return true;
  }
  auto it = windows_.find(window);
  if (it == windows_.end()) return false;
  rect = it->second.minimized ? WindowRect{-32000, -32000, -31840, -31972} : it->second.rect;
  return true;
}

WindowId SimDesktop::Parent(WindowId window) {
  auto it = windows_.find(window);
  return it == windows_.end() ? 0 : it->second.parent;
}

WindowId SimDesktop::WindowFromPoint(Point p) { return listsWindows ? WindowAt(p) : kDesktopId; }

WindowId SimDesktop::WindowAt(Point p) {
  for (WindowId id : stack_) {
    const Window& w = windows_[id];
    if (!w.visible || w.minimized) continue;
    if (p.x >= w.rect.left && p.x < w.rect.right && p.y >= w.rect.top && p.y < w.rect.bottom) return id;
  }
  return kDesktopId;
}

WindowId SimDesktop::ForegroundWindow() {
  if (!listsWindows) return kDesktopId;
  // Unsigned difference: the request's time has come, across the wrap too.
  if (requestedForeground_ && static_cast<std::int32_t>(tick_ - activationDue_) >= 0) {
    const WindowId requested = requestedForeground_;
    requestedForeground_ = 0;
    SetForegroundWindow(requested);
  }
  return IsWindow(foreground_) ? foreground_ : 0;
}

Desktop::ForegroundRequest SimDesktop::RequestForeground(WindowId window) {
  if (activationDelayMs == 0 || !listsWindows)
    return SetForegroundWindow(window) ? ForegroundRequest::Done : ForegroundRequest::Refused;
  if (!windows_.count(window)) return ForegroundRequest::Refused;
  requestedForeground_ = window;
  activationDue_ = tick_ + activationDelayMs;
  return ForegroundRequest::Pending;
}

bool SimDesktop::SetForegroundWindow(WindowId window) {
  if (!listsWindows) return window == kDesktopId;
  if (!windows_.count(window)) return false;
  foreground_ = window;
  RaiseToTop(window);
  return true;
}

int SimDesktop::WindowDpi(WindowId window) {
  window = Answering(window);
  auto it = windows_.find(window);
  // A window that is gone is on no monitor: the primary one's 100 %.
  if (it == windows_.end()) return kDefaultDpi;
  while (it->second.parent != 0) {
    auto parent = windows_.find(it->second.parent);
    if (parent == windows_.end()) break;
    it = parent;
  }
  return it->second.dpi;
}

std::string SimDesktop::WindowProgramVersion(WindowId window) {
  window = Answering(window);
  auto it = windows_.find(window);
  return it == windows_.end() ? std::string() : it->second.programVersion;
}

std::vector<std::string> SimDesktop::WindowProcessArguments(WindowId window) {
  window = Answering(window);
  auto it = windows_.find(window);
  return it == windows_.end() ? std::vector<std::string>() : it->second.arguments;
}

std::string SimDesktop::WindowBrowserPreference(WindowId window, const std::string& name) {
  window = Answering(window);
  auto it = windows_.find(window);
  if (it == windows_.end()) return {};
  auto preference = it->second.preferences.find(name);
  return preference == it->second.preferences.end() ? std::string() : preference->second;
}

StoredDefaultZoom SimDesktop::WindowBrowserDefaultZoom(WindowId window, BrowserEngine engine) {
  (void)engine;
  auto it = windows_.find(Answering(window));
  return it == windows_.end() ? StoredDefaultZoom{} : it->second.defaultZoom;
}

void SimDesktop::PaintWindow(Window& w, CxImage& screen, const PixelArea& area) {
  const int width = w.rect.Width();
  const int height = w.rect.Height();
  if (width <= 0 || height <= 0) return;
  CxImage painted;
  const CxImage* picture = &w.picture;
  if (w.painter) {
    painted.Create(width, height, 24);
    w.painter(painted);
    picture = &painted;
  }
  const int areaWidth = static_cast<int>(screen.GetWidth());
  const int areaHeight = static_cast<int>(screen.GetHeight());
  const int pictureWidth = picture->IsValid() ? static_cast<int>(picture->GetWidth()) : 0;
  const int pictureHeight = picture->IsValid() ? static_cast<int>(picture->GetHeight()) : 0;
  const std::uint8_t fill[3] = {static_cast<std::uint8_t>(BlueOf(w.fill)), static_cast<std::uint8_t>(GreenOf(w.fill)),
                                static_cast<std::uint8_t>(RedOf(w.fill))};
  const int firstX = std::max(w.rect.left, area.left);
  const int endX = std::min(w.rect.right, area.left + areaWidth);
  for (int sy = std::max(w.rect.top, area.top); sy < std::min(w.rect.bottom, area.top + areaHeight); ++sy) {
    std::uint8_t* dst = screen.Row(sy - area.top);
    const int py = sy - w.rect.top;
    const std::uint8_t* src = py < pictureHeight ? picture->Row(py) : nullptr;
    // The picture's part of the row in one copy, the window's fill colour beyond it.
    int sx = firstX;
    if (src) {
      const int copyEnd = std::min(endX, w.rect.left + pictureWidth);
      if (copyEnd > sx) {
        std::memcpy(dst + 3 * (sx - area.left), src + 3 * (sx - w.rect.left), 3 * static_cast<std::size_t>(copyEnd - sx));
        sx = copyEnd;
      }
    }
    for (; sx < endX; ++sx) std::memcpy(dst + 3 * (sx - area.left), fill, 3);
  }
}

bool SimDesktop::CaptureScreen(const PixelArea& area, CxImage& out) {
  const int width = area.Width();
  const int height = area.Height();
  if (width <= 0 || height <= 0 || !out.Create(width, height, 24)) return false;
  std::uint8_t* first = out.Row(0);
  for (int x = 0; x < width; ++x) {
    first[3 * x] = static_cast<std::uint8_t>(BlueOf(background_));
    first[3 * x + 1] = static_cast<std::uint8_t>(GreenOf(background_));
    first[3 * x + 2] = static_cast<std::uint8_t>(RedOf(background_));
  }
  for (int y = 1; y < height; ++y) std::memcpy(out.Row(y), first, 3 * static_cast<std::size_t>(width));
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    Window& w = windows_[*it];
    if (w.visible && !w.minimized) PaintWindow(w, out, area);
  }
  return !captureFails_;
}

CxImage SimDesktop::ComposeScreen() {
  CxImage screen;
  CaptureScreen(CoveredPixels(WindowRect{0, 0, screenWidth_, screenHeight_}), screen);
  return screen;
}

bool SimDesktop::SendMouseInput(const MouseInput& input) {
  const std::uint32_t downs = kMouseLeftDown | kMouseRightDown | kMouseMiddleDown;
  if (refusesMoves && (input.flags & (kMouseMove | downs))) return false;
  if ((input.flags & kMouseMove) && (input.flags & kMouseAbsolute)) {
    // Inverse of the normalised mapping: 0..65535 spans the screen's first to last pixel.
    int left = 0, top = 0, width = screenWidth_, height = screenHeight_;
    if (input.flags & kMouseVirtualDesk) {
      left = virtualScreen_.left;
      top = virtualScreen_.top;
      width = virtualScreen_.Width();
      height = virtualScreen_.Height();
    }
    cursor_.x = left + static_cast<int>(std::lround(input.dx * (width - 1) / 65535.0));
    cursor_.y = top + static_cast<int>(std::lround(input.dy * (height - 1) / 65535.0));
    if (movesLandAt) cursor_ = movesLandAt(cursor_);
  } else if (input.flags & kMouseMove) {
    cursor_.x += input.dx;
    cursor_.y += input.dy;
  }
  const std::uint32_t buttons = input.flags & (kMouseLeftDown | kMouseLeftUp | kMouseRightDown | kMouseRightUp |
                                               kMouseMiddleDown | kMouseMiddleUp);
  if (buttons) {
    if (keepRecord && (buttons & (kMouseLeftDown | kMouseRightDown | kMouseMiddleDown))) clicks.push_back(cursor_);
    const WindowId target = WindowAt(cursor_);
    auto it = windows_.find(target);
    if (it != windows_.end() && it->second.onMouse) {
      it->second.onMouse(buttons, Point{cursor_.x - it->second.rect.left, cursor_.y - it->second.rect.top});
    }
  }
  Event e;
  e.kind = Event::Kind::Mouse;
  e.tick = tick_;
  e.mouse = input;
  e.cursor = cursor_;
  if (keepRecord) events.push_back(e);
  return true;
}

bool SimDesktop::SendKeyInput(const KeyInput& input) {
  if (unsendableKeys.count(input.virtualKey) != 0) return false;
  Event e;
  e.kind = Event::Kind::Key;
  e.tick = tick_;
  e.key = input;
  e.cursor = cursor_;
  if (keepRecord) events.push_back(e);
  auto it = windows_.find(ForegroundWindow());
  if (it != windows_.end() && it->second.onKey) it->second.onKey(input);
  return true;
}

bool SimDesktop::IsKeyDown(int virtualKey) { return userKeys_.count(virtualKey) != 0; }

int SimDesktop::GetSystemMetric(Metric metric) {
  switch (metric) {
    case Metric::ScreenWidth: return screenWidth_;
    case Metric::ScreenHeight: return screenHeight_;
    case Metric::SwapButton: return swapButtons_ ? 1 : 0;
    case Metric::VirtualLeft: return virtualScreen_.left;
    case Metric::VirtualTop: return virtualScreen_.top;
    case Metric::VirtualWidth: return virtualScreen_.Width();
    case Metric::VirtualHeight: return virtualScreen_.Height();
  }
  return 0;
}

void SimDesktop::Sleep(std::uint32_t ms) {
  tick_ += ms;
  Event e;
  e.kind = Event::Kind::Sleep;
  e.tick = tick_;
  e.sleepMs = ms;
  e.cursor = cursor_;
  if (keepRecord) events.push_back(e);
  if (onSleep) onSleep(ms);
}

void SimDesktop::PumpMessages() {
  Event e;
  e.kind = Event::Kind::Pump;
  e.tick = tick_;
  e.cursor = cursor_;
  if (keepRecord) events.push_back(e);
  if (onPump) onPump();
}

}  // namespace orvix
