// orvix-scan: runs the program's own search cycles and one reading of the game
// on the real desktop, and prints what it found as one JSON object.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32/ResourceTemplates.h"
#include "platform/win32/Win32Desktop.h"
#include "screen/GameScreen.h"
#include "screen/image/BmpFile.h"
#include "screen/AnchorExplanation.h"
#include "screen/UserTemplates.h"
#include "screen/ZoomReset.h"
#include "tools/scan/CutTemplate.h"
#include "tools/scan/Explain.h"
#include "tools/scan/ScanOptions.h"
#include "tools/scan/ScanReport.h"
#include "tools/scan/SnapshotOutline.h"

using namespace orvix;

namespace {

scan::ScanReport Scan(GameScreen& game, Desktop& desktop, const scan::ScanOptions& options) {
  scan::ScanReport report;
  bool broughtToFront = false;
  for (int i = 0; i < options.cycles; ++i) {
    if (i > 0 && options.intervalMs) desktop.Sleep(options.intervalMs);
    ++report.cycles;
    const bool found = game.FindGameArea();
    if (options.front && game.HasGameWindow() && !broughtToFront) broughtToFront = game.BringGameWindowToFront();
    if (found && game.Locator().confirmedWindow == game.gameWindow) break;
  }
  report.state = game.ReadState();
  report.located = game.IsLocated();
  if (report.located) {
    report.bet = game.ReadBet();
    report.win = game.ReadWin();
    report.tokens = game.ReadTokens();
  }
  report.hasWindow = game.HasGameWindow();
  if (report.hasWindow) {
    report.handle = game.gameWindow;
    report.className = desktop.WindowClass(game.gameWindow, 256);
    report.title = desktop.WindowTitle(game.gameWindow, 256);
    if (!desktop.GetWindowRect(game.gameWindow, report.rect)) report.rect = WindowRect{};  // gone since the search
    const int dpi = desktop.WindowDpi(game.gameWindow);
    report.scalePercent = ScalePercentOfDpi(dpi);
    report.advice = ZoomAdvice(BrowserFamilyOf(desktop, game.gameWindow), dpi);
  }
  if (game.LastZoomReset().window != 0 && game.LastZoomReset().family != BrowserFamily::None)
    report.zoomOutPresses = game.LastZoomReset().zoomOutPresses;
  report.anchor = Point{game.anchorX, game.anchorY};
  report.anchorTemplate = game.AnchorTemplateId();
  for (int i = 0; i < 5; ++i) report.buttonPoints[i] = game.buttonPoints[i];
  report.leftThird = game.IsLeftThird();
  report.zoomResetPending = game.IsZoomResetPending();
  report.confirmed = game.HasGameWindow() && game.Locator().confirmedWindow == game.gameWindow;
  return report;
}

}  // namespace

int main(int argc, char** argv) {
  const scan::ScanOptions options = scan::ParseScanOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (options.help || !options.error.empty()) {
    if (!options.error.empty()) std::fprintf(stderr, "orvix-scan: %s\n", options.error.c_str());
    std::fputs(scan::ScanUsage(), options.help ? stdout : stderr);
    return options.help ? 0 : 2;
  }

  win32::Win32Desktop desktop;
  win32::ResourceTemplates builtIn;
  UserTemplates templates(builtIn, UserTemplatesFolder());
  for (const TemplateRefusal& r : templates.Refusals())
    std::fprintf(stderr, "orvix-scan: template file %s refused: it %s; the built-in template %d is used\n",
                 r.file.c_str(), r.reason.c_str(), r.id);
  GameScreen game(desktop, templates);
  // The console is this program's own main window: never taken for the game.
  game.SetOwnMainWindow(win32::ToWindowId(GetConsoleWindow()));
  // A saved snapshot is for a person to look at: the whole window, not just what a cycle reads.
  // So is a cut, whose point is in window coordinates of the whole picture.
  if (!options.snapshotPath.empty() || options.cutId) game.Screen().SetWholeWindowSnapshots(true);

  const scan::ScanReport report = Scan(game, desktop, options);
  std::string json = scan::WithFields(scan::ToJson(report), scan::TemplatesJson(templates));
  std::vector<std::string> humanLines;
  if (options.explain || !report.located) {
    const std::vector<AnchorExplanation> explanations = ExplainAnchors(game.Screen(), game.gameWindow);
    json = scan::WithFields(json, scan::ExplainJson(explanations));
    for (const AnchorExplanation& e : explanations) humanLines.push_back(DescribeExplanation(e));
  }
  bool cutFailed = false;
  if (options.cutId) {
    const Point at{options.cutX, options.cutY};
    const scan::CutResult cut =
        scan::CutTemplateToFolder(game.Screen().Snapshot(), options.cutId, at, templates.Folder());
    json = scan::WithFields(json, scan::CutJson(options.cutId, at, cut));
    humanLines.push_back(cut.saved ? "saved " + cut.file : "cannot cut template " + std::to_string(options.cutId) + ": " + cut.error);
    cutFailed = !cut.saved;
  }
  std::printf("%s\n", json.c_str());
  std::fflush(stdout);
  // What a person reads goes to the error stream: the standard output stays one JSON object.
  for (const std::string& line : humanLines) std::fprintf(stderr, "orvix-scan: %s\n", line.c_str());
  if (!report.advice.empty()) std::fprintf(stderr, "orvix-scan: %s\n", report.advice.c_str());

  if (!options.snapshotPath.empty()) {
    const CxImage outlined = scan::OutlineSnapshot(game.Screen().Snapshot(), report.anchor);
    if (!SaveBmpFile(options.snapshotPath, outlined)) {
      std::fprintf(stderr, "orvix-scan: cannot write %s\n", options.snapshotPath.c_str());
      return 1;
    }
  }
  return cutFailed ? 1 : 0;
}
