#include "tests/support/win32/UserMouse.h"

#include "platform/win32/Win32Desktop.h"
#include "play/InputSynthesis.h"
#include "tests/support/win32/WaitFor.h"

namespace orvix::testing {

namespace {

// One desktop for all the test's input, so that a button event knows the last move.
win32::Win32Desktop& Hand() {
  static win32::Win32Desktop desktop;
  return desktop;
}

void SendButton(std::uint32_t flags) {
  MouseInput input;
  input.flags = flags;
  Hand().SendMouseInput(input);
}

}  // namespace

::testing::AssertionResult MoveMouseTo(POINT screen) {
  const bool arrived = WaitUntil([&] {
    MoveCursorTo(Hand(), screen.x, screen.y);
    POINT at{};
    GetCursorPos(&at);
    return at.x == screen.x && at.y == screen.y;
  });
  if (arrived) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "waited for the cursor to reach " << screen.x << "," << screen.y;
}

::testing::AssertionResult ClickAsUser(HWND control) {
  if (!IsWindow(control)) return ::testing::AssertionFailure() << "no control to click";
  ::testing::AssertionResult front = BringToFront(GetAncestor(control, GA_ROOT));
  if (!front) return front;
  RECT r{};
  if (!GetWindowRect(control, &r)) return ::testing::AssertionFailure() << "no rectangle for the control to click";
  ::testing::AssertionResult moved = MoveMouseTo(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  if (!moved) return moved;
  SendButton(kMouseLeftDown);
  SendButton(kMouseLeftUp);
  return ::testing::AssertionSuccess();
}

HeldLeftButton::HeldLeftButton(POINT screen) : point_(screen) {
  if (!MoveMouseTo(screen)) return;
  SendButton(kMouseLeftDown);
  down_ = true;
}

void HeldLeftButton::KeepDown() {
  if (!down_ || (GetAsyncKeyState(VK_LBUTTON) & 0x8000)) return;
  if (!MoveMouseTo(point_)) return;
  SendButton(kMouseLeftDown);
}

HeldLeftButton::~HeldLeftButton() {
  if (down_) SendButton(kMouseLeftUp);
}

}  // namespace orvix::testing
