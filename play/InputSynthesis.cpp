#include "play/InputSynthesis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "screen/GameScreen.h"
#include "screen/WindowHelpers.h"

namespace orvix {

namespace {

// Normalised absolute coordinate: 0 is the first pixel of the span, 65535 the last.
// The factor is computed first, in double precision, and the product truncated;
// points beyond the span are held at its edges, where the system would put the
// cursor anyway.
int NormalisedCoordinate(long long offset, int span) {
  if (span < 2) return 0;
  const double position = (65535.0 / (span - 1)) * static_cast<double>(offset);
  return static_cast<int>(std::clamp(position, 0.0, 65535.0));
}

struct ButtonFlags {
  std::uint32_t down;
  std::uint32_t up;
};

ButtonFlags FlagsOf(MouseButton button) {
  switch (button) {
    case MouseButton::Right: return {kMouseRightDown, kMouseRightUp};
    case MouseButton::Middle: return {kMouseMiddleDown, kMouseMiddleUp};
    case MouseButton::Left: break;
  }
  return {kMouseLeftDown, kMouseLeftUp};
}

bool SendButton(Desktop& desktop, std::uint32_t flags) {
  MouseInput input;
  input.flags = flags;  // no move flag and position 0: acts where the cursor is
  return desktop.SendMouseInput(input);
}

}  // namespace

// The move is mapped over the whole virtual desktop, so a game on a monitor other
// than the primary one is reached too. With one monitor the virtual desktop is the
// primary screen and the figures are those of the primary-screen mapping.
bool MoveCursorTo(Desktop& desktop, int x, int y) {
  int left = desktop.GetSystemMetric(Metric::VirtualLeft);
  int top = desktop.GetSystemMetric(Metric::VirtualTop);
  int width = desktop.GetSystemMetric(Metric::VirtualWidth);
  int height = desktop.GetSystemMetric(Metric::VirtualHeight);
  std::uint32_t flags = kMouseMove | kMouseAbsolute | kMouseVirtualDesk;
  if (width < 2 || height < 2) {
    // No usable virtual desktop reported: fall back to the primary screen.
    left = 0;
    top = 0;
    width = desktop.GetSystemMetric(Metric::ScreenWidth);
    height = desktop.GetSystemMetric(Metric::ScreenHeight);
    flags = kMouseMove | kMouseAbsolute;
  }
  MouseInput input;
  // 64-bit offsets: a far-off point must not overflow before it is clamped.
  input.dx = NormalisedCoordinate(static_cast<long long>(x) - left, width);
  input.dy = NormalisedCoordinate(static_cast<long long>(y) - top, height);
  input.flags = flags;
  return desktop.SendMouseInput(input);
}

bool ClickAt(Desktop& desktop, WindowId window, int x, int y, MouseButton button, bool restoreCursor,
             std::uint32_t restoreDelayMs, std::uint32_t moveDelayMs) {
  // A left click is always the user's primary click, whichever physical button that is.
  if (button != MouseButton::Middle && desktop.GetSystemMetric(Metric::SwapButton) != 0)
    button = button == MouseButton::Left ? MouseButton::Right : MouseButton::Left;
  if (!desktop.IsWindow(window)) return false;

  // Where the user's pointer is not known, it stays where it clicked.
  restoreCursor = restoreCursor && desktop.CursorKnown();
  const Point userCursor = restoreCursor ? desktop.CursorPos() : Point{};
  const Point target = WindowPointToScreen(desktop, window, x, y);
  if (!MoveCursorTo(desktop, target.x, target.y)) return false;
  desktop.Sleep(moveDelayMs);

  const ButtonFlags flags = FlagsOf(button);
  const bool pressed = SendButton(desktop, flags.down);
  if (pressed) {
    // A held time of 8 to 15 ms, varied so the clicks do not all look alike.
    desktop.Sleep(8 + static_cast<std::uint32_t>(std::rand() % 8));
    SendButton(desktop, flags.up);
  }

  if (restoreCursor) {
    desktop.Sleep(restoreDelayMs);
    MoveCursorTo(desktop, userCursor.x, userCursor.y);
  }
  return pressed;
}

std::uint32_t WaitPumping(Desktop& desktop, std::uint32_t ms) {
  const std::uint32_t start = desktop.TickCount();
  // Unsigned difference: the wrap of the tick counter does no harm.
  std::uint32_t waited = desktop.TickCount() - start;
  while (waited < ms) {
    PumpMessages(desktop);
    desktop.Sleep(1);
    waited = desktop.TickCount() - start;
  }
  return waited;
}

void PumpMessages(Desktop& desktop) { desktop.PumpMessages(); }

float Distance(int x1, int y1, int x2, int y2) {
  // Wide arithmetic: the same figures as 32-bit integers for any two points of a
  // screen, and no overflow (or root of a negative sum) for points far apart.
  const double dx = static_cast<double>(x2) - x1;
  const double dy = static_cast<double>(y2) - y1;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace orvix
