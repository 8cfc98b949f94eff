// The test's hand on the mouse: real input through SendInput, as a user's
// mouse gives it. Moves wait until the system reports the cursor there; button
// events carry the point of the last move (see Win32Desktop::SendMouseInput).
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

namespace orvix::testing {

// Moves the cursor to the screen point and waits until it is there.
::testing::AssertionResult MoveMouseTo(POINT screen);

// Brings the control's top-level window to the front, moves onto the control's
// centre and presses and releases the left button there.
::testing::AssertionResult ClickAsUser(HWND control);

// The left button pressed at a screen point for as long as the object lives.
class HeldLeftButton {
 public:
  explicit HeldLeftButton(POINT screen);
  ~HeldLeftButton();
  HeldLeftButton(const HeldLeftButton&) = delete;
  HeldLeftButton& operator=(const HeldLeftButton&) = delete;
  bool IsDown() const { return down_; }
  // A finger on the button keeps it down; but a click sequence that was already
  // under way when the hold began ends each of its clicks with an up event,
  // which lifts the button as the system sees it. Presses it again, at the same
  // point, when the system says it is up.
  void KeepDown();

 private:
  POINT point_{};
  bool down_ = false;
};

}  // namespace orvix::testing
