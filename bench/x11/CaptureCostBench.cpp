// What one cycle of watching the game costs against one whole-window capture,
// on the X11 desktop, against whatever browser window shows the game on
// $DISPLAY (tools/bench-x11.sh opens the game page in Chromium). CPU time of
// this thread (CLOCK_THREAD_CPUTIME_ID), not wall time: the machine may be busy
// with other work, and the X server's share is its own. The measurements are
// interleaved in rounds so that a change of load hits them all alike.
//
//   found cycle: ReadState (the small square around the anchor, the probes,
//                the bet) and the win and token readings, as the monitor step
//                and every AutoPlay step do;
// with the snapshot taking only what the cycle can read, and with whole-window
// snapshots.
#include <time.h>

#include <cstdio>
#include <functional>
#include <string>

#include "app/linux/EmbeddedTemplates.h"
#include "app/linux/FrontEndDesktop.h"
#include "bench/CpuRounds.h"
#include "bench/FoundCycle.h"
#include "platform/x11/X11Desktop.h"
#include "screen/GameScreen.h"

using namespace orvix;
using orvix::bench::Measure;
using orvix::bench::Report;

namespace {

// The locator's Ctrl+0 and clicks are not wanted while measuring: the page stays as it is.
class KeylessDesktop : public linuxapp::FrontEndDesktop {
 public:
  using FrontEndDesktop::FrontEndDesktop;
  bool SendMouseInput(const MouseInput&) override { return true; }
  bool SendKeyInput(const KeyInput&) override { return true; }
  void SetCursorPos(Point) override {}
};

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

bool Located(GameScreen& game) {
  for (int i = 0; i < 20; ++i) {
    if (game.FindGameArea() && game.Locator().confirmedWindow == game.gameWindow) return true;
  }
  return false;
}


}  // namespace

int main() {
  constexpr int kRounds = 8;
  std::string error;
  std::unique_ptr<X11Desktop> x11 = X11Desktop::Open(nullptr, error);
  if (!x11) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  KeylessDesktop desktop(*x11);
  linuxapp::EmbeddedTemplates templates;
  GameScreen partGame(desktop, templates), wholeGame(desktop, templates), captureGame(desktop, templates);
  wholeGame.Screen().SetWholeWindowSnapshots(true);
  if (!Located(partGame) || !Located(wholeGame)) {
    std::fprintf(stderr, "the game was not found on %s\n", x11->WindowClass(partGame.gameWindow, 100).c_str());
    return 1;
  }
  const WindowId window = partGame.gameWindow;
  WindowRect rect;
  (void)desktop.GetWindowRect(window, rect);
  std::printf("orvix capture cost on X11: %s window %d x %d, CPU time per run (CLOCK_THREAD_CPUTIME_ID)\n",
              desktop.WindowClass(window, 100).c_str(), rect.Width(), rect.Height());
  std::printf("state %s, anchor (%d, %d)\n", partGame.ReadState().c_str(), partGame.anchorX, partGame.anchorY);
  Measure m[] = {
      {"whole-window capture", 3, [&] { (void)captureGame.Screen().RefreshWindowSnapshot(window); }},  // only its cost counts
      {"found cycle, capture what it reads", 30, [&] { bench::ReadFoundCycle(partGame); }},
      {"found cycle, whole-window snapshot", 3, [&] { bench::ReadFoundCycle(wholeGame); }},
  };
  bench::Interleave(m, 3, kRounds, ThreadCpuMs);
  for (const Measure& each : m) Report(each, m[0]);
  return 0;
}
