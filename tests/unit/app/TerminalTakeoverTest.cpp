// When the user has taken over in the terminal, and when they have handed back.
#include <gtest/gtest.h>

#include <vector>

#include "app/linux/TerminalTakeover.h"

using orvix::WindowId;
using orvix::linuxapp::TerminalTakeover;

namespace {

constexpr WindowId kTerminal = 11, kBrowser = 22, kOther = 33;

// A step: the window seen in front, then (when not 0) a window the program
// wants in front, and whether it may bring it.
struct Step {
  WindowId front;
  WindowId wanted;
  bool may;
};

TEST(TerminalTakeover, TheTerminalInFrontAfterAnotherWindowHoldsBackActivationUntilHandBack) {
  struct Case {
    const char* label;
    WindowId terminal;
    std::vector<Step> steps;
  } cases[] = {
      {"the command typed in the terminal is no taking over", kTerminal, {{kTerminal, kBrowser, true}}},
      {"the terminal clicked after the browser was in front", kTerminal,
       {{kTerminal, kBrowser, true}, {kBrowser, 0, true}, {kTerminal, kBrowser, false}, {kTerminal, kBrowser, false}}},
      {"another window in between does not hand back", kTerminal,
       {{kBrowser, kBrowser, true}, {kTerminal, kBrowser, false}, {kOther, kBrowser, false}}},
      {"the browser brought back by the user hands back", kTerminal,
       {{kBrowser, kBrowser, true}, {kTerminal, kBrowser, false}, {kBrowser, 0, true}, {kOther, kBrowser, true}}},
      {"back before the program asked again hands back too", kTerminal,
       {{kBrowser, kBrowser, true}, {kTerminal, 0, false}, {kBrowser, 0, true}, {kOther, kBrowser, true}}},
      {"no terminal known: never", 0, {{kBrowser, kBrowser, true}, {kTerminal, kBrowser, true}}},
      {"nothing in front changes nothing", kTerminal,
       {{kBrowser, kBrowser, true}, {kTerminal, 0, false}, {0, kBrowser, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TerminalTakeover takeover(c.terminal);
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      takeover.SawInFront(step.front);
      if (step.wanted != 0) {
        EXPECT_EQ(takeover.MayActivate(step.wanted), step.may) << "step " << i;
      } else {
        EXPECT_EQ(!takeover.TakenOver(), step.may) << "step " << i;
      }
    }
  }
}

}  // namespace
