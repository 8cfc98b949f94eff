// What one cycle of watching the game costs against one whole-window capture,
// on the game host at 1280 x 1000 under the real capture (BitBlt from the
// screen, then GetDIBits). CPU time of this thread (GetThreadTimes), not wall
// time: the machine may be busy with other work. The measurements are
// interleaved in rounds so that a change of load hits them all alike.
//
//   found cycle:  ReadState (locate in region 7, the probes, the bet) and the
//                 win and token readings, as the monitor step does;
//   search cycle: ReadState while the game cannot be found (regions 1 to 6),
//                 on a host drawn at 110 % whose zoom is never reset;
// each with the snapshot taking only what the cycle can read, and with
// whole-window snapshots (the cost before).
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/win32/ResourceTemplates.h"
#include "platform/win32/Win32Desktop.h"
#include "screen/GameScreen.h"
#include "res/resource.h"
#include "tests/support/win32/ProgramRunner.h"
#include "tests/support/win32/WaitFor.h"
#include "bench/CpuRounds.h"
#include "bench/FoundCycle.h"

using namespace orvix;
using orvix::bench::Measure;
using orvix::bench::Report;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1000;

// The locator's Ctrl+0 would bring a zoomed host back to 100 %: keep it zoomed.
class KeylessDesktop : public win32::Win32Desktop {
 public:
  bool SendKeyInput(const KeyInput&) override { return true; }
};

double ThreadCpuMs() {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  auto ticks = [](const FILETIME& f) { return (static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime; };
  return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;
}

std::string HostOptions(int zoom) {
  return "--x 0 --y 0 --width " + std::to_string(kWidth) + " --height " + std::to_string(kHeight) + " --zoom " +
         std::to_string(zoom);
}

bool Located(GameScreen& game, HWND host) {
  for (int i = 0; i < 20; ++i) {
    if (game.FindGameArea() && game.Locator().confirmedWindow == win32::ToWindowId(host)) return true;
  }
  return false;
}


}  // namespace

int main() {
  constexpr int kRounds = 8;
  win32::ResourceTemplates templates;
  std::printf("orvix capture cost: game host %d x %d, CPU time per run (GetThreadTimes)\n", kWidth, kHeight);

  {
    orvix::testing::GameHostProcess host(HostOptions(100));
    if (!host.Window() || !orvix::testing::BringToFront(host.Window())) {
      std::fprintf(stderr, "the game host did not start or come to the front\n");
      return 1;
    }
    KeylessDesktop desktop;
    GameScreen partGame(desktop, templates), wholeGame(desktop, templates), captureGame(desktop, templates);
    wholeGame.Screen().SetWholeWindowSnapshots(true);
    if (!Located(partGame, host.Window()) || !Located(wholeGame, host.Window())) {
      std::fprintf(stderr, "the game was not found on the host\n");
      return 1;
    }
    const WindowId window = win32::ToWindowId(host.Window());
    std::printf("state %s, anchor (%d, %d)\n", partGame.ReadState().c_str(), partGame.anchorX, partGame.anchorY);
    // Before the decoded templates were kept, every search decoded its template again.
    auto decode = [&] {
      for (int id : {IDB_ANCHOR_PRIMARY_1, IDB_PROBE_SPIN, IDB_PROBE_BETONE_1, IDB_PROBE_BETMAX_1, IDB_PROBE_PLAYAGAIN}) {
        CxImage t;
        (void)templates.Load(id, t);  // only the time of the decoding counts here
      }
    };
    Measure m[] = {
        {"whole-window capture", 3, [&] { (void)captureGame.Screen().RefreshWindowSnapshot(window); }},  // its time only
        {"found cycle, capture what it reads", 30, [&] { bench::ReadFoundCycle(partGame); }},
        {"found cycle, whole-window snapshot", 3, [&] { bench::ReadFoundCycle(wholeGame); }},
        {"decoding 5 templates from the resources", 30, decode},
    };
    bench::Interleave(m, 4, kRounds, ThreadCpuMs);
    for (const Measure& each : m) Report(each, m[0]);
    if (partGame.Screen().MissedReads() != 0) std::fprintf(stderr, "reads outside the snapshot: %ld\n", partGame.Screen().MissedReads());
  }

  {
    orvix::testing::GameHostProcess host(HostOptions(110));
    if (!host.Window() || !orvix::testing::BringToFront(host.Window())) {
      std::fprintf(stderr, "the zoomed game host did not start or come to the front\n");
      return 1;
    }
    KeylessDesktop desktop;
    GameScreen partGame(desktop, templates), wholeGame(desktop, templates), captureGame(desktop, templates);
    wholeGame.Screen().SetWholeWindowSnapshots(true);
    const WindowId window = win32::ToWindowId(host.Window());
    auto cycle = [](GameScreen& game) {
      if (game.ReadState().size() == 5) std::fprintf(stderr, "the zoomed game was found\n");
    };
    Measure m[] = {
        // One pass over the six regions per round.
        {"whole-window capture", 6, [&] { (void)captureGame.Screen().RefreshWindowSnapshot(window); }},  // its time only
        {"search cycle (regions 1-6), capture it", 6, [&] { cycle(partGame); }},
        {"search cycle (regions 1-6), whole window", 6, [&] { cycle(wholeGame); }},
    };
    bench::Interleave(m, 3, kRounds, ThreadCpuMs);
    for (const Measure& each : m) Report(each, m[0]);
  }
  return 0;
}
