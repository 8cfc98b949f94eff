// Synthesized mouse input, waiting while pumping messages, and the distance measure.
#pragma once
#include <cstdint>

#include "platform/Desktop.h"
#include "platform/Types.h"

namespace orvix {

enum class MouseButton { Left, Right, Middle };

// One absolute move event to the screen point; false when the system refused it.
bool MoveCursorTo(Desktop& desktop, int x, int y);
// Clicks at (x, y) in window coordinates; false when no click was made: the
// window is gone (nothing sent), or the system refused the move (no button
// is sent then, since it would act wherever the cursor was) or the press.
[[nodiscard]] bool ClickAt(Desktop& desktop, WindowId window, int x, int y, MouseButton button, bool restoreCursor,
             std::uint32_t restoreDelayMs, std::uint32_t moveDelayMs);
// Waits while pumping the thread's messages; returns the milliseconds waited.
std::uint32_t WaitPumping(Desktop& desktop, std::uint32_t ms);
void PumpMessages(Desktop& desktop);
float Distance(int x1, int y1, int x2, int y2);

}  // namespace orvix
