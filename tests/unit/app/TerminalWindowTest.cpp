// The terminal's own window, named by $WINDOWID, as the desktop lists it.
#include <gtest/gtest.h>

#include "app/linux/TerminalWindow.h"
#include "sim/SimDesktop.h"

using namespace orvix;
using namespace orvix::linuxapp;

namespace {

TEST(TerminalWindow, IsTheTopLevelWindowThatIsOrHoldsTheNamedOne) {
  SimDesktop sim;
  const WindowId browser = sim.AddWindow("Chrome_WidgetWin_1", "Corvana", WindowRect{0, 0, 800, 600});
  // A window manager's frame around the terminal's own window.
  const WindowId frame = sim.AddWindow("Frame", "bash", WindowRect{100, 100, 700, 500});
  const WindowId terminal = sim.AddChild(frame, "XTerm", "bash");
  const std::pair<std::string, WindowId> table[] = {
      {std::to_string(frame), frame},
      {std::to_string(terminal), frame},
      {"0x" + [&] {
         char hex[32];
         std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(terminal));
         return std::string(hex);
       }(),
       frame},
      {std::to_string(browser), browser},
      {"", 0},
      {"0", 0},
      {"12abc", 0},
      {"-5", 0},
      {" 7", 0},
      {"99999999999999999999999", 0},
      {"123456", 0},  // no such window
  };
  for (const auto& [text, window] : table) EXPECT_EQ(TerminalWindow(sim, text), window) << text;
}

}  // namespace
