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

scan::ScanReport Scan(GameScreen& screen, Desktop& desktop, const scan::ScanOptions& options) {
  scan::ScanReport report;
  bool broughtToFront = false;
  for (int i = 0; i < options.cycles; ++i) {
    if (i > 0 && options.intervalMs) desktop.Sleep(options.intervalMs);
    ++report.cycles;
    const bool found = screen.FindGameArea();
    if (options.front && screen.HasGameWindow() && !broughtToFront) broughtToFront = screen.BringGameWindowToFront();
    if (found && screen.Locator().confirmedWindow == screen.gameWindow) break;
  }
  report.state = screen.ReadState();
  report.located = screen.IsLocated();
  if (report.located) {
    report.bet = screen.ReadBet();
    report.win = screen.ReadWin();
    report.tokens = screen.ReadTokens();
  }
  report.hasWindow = screen.HasGameWindow();
  if (report.hasWindow) {
    report.handle = screen.gameWindow;
    report.className = desktop.WindowClass(screen.gameWindow, 256);
    report.title = desktop.WindowTitle(screen.gameWindow, 256);
    if (!desktop.GetWindowRect(screen.gameWindow, report.rect)) report.rect = WindowRect{};  // gone since the search
    const int dpi = desktop.WindowDpi(screen.gameWindow);
    report.scalePercent = ScalePercentOfDpi(dpi);
    report.advice = ZoomAdvice(BrowserFamilyOf(desktop, screen.gameWindow), dpi);
  }
  if (screen.LastZoomReset().window != 0 && screen.LastZoomReset().family != BrowserFamily::None)
    report.zoomOutPresses = screen.LastZoomReset().zoomOutPresses;
  report.anchor = Point{screen.anchorX, screen.anchorY};
  report.anchorTemplate = screen.AnchorTemplateId();
  for (int i = 0; i < 5; ++i) report.buttonPoints[i] = screen.buttonPoints[i];
  report.leftThird = screen.IsLeftThird();
  report.zoomResetPending = screen.IsZoomResetPending();
  report.confirmed = screen.HasGameWindow() && screen.Locator().confirmedWindow == screen.gameWindow;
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
  GameScreen screen(desktop, templates);
  // The console is this program's own main window: never taken for the game.
  screen.SetOwnMainWindow(win32::ToWindowId(GetConsoleWindow()));
  // A saved snapshot is for a person to look at: the whole window, not just what a cycle reads.
  // So is a cut, whose point is in window coordinates of the whole picture.
  if (!options.snapshotPath.empty() || options.cutId) screen.Screen().SetWholeWindowSnapshots(true);

  const scan::ScanReport report = Scan(screen, desktop, options);
  std::string json = scan::WithFields(scan::ToJson(report), scan::TemplatesJson(templates));
  std::vector<std::string> humanLines;
  if (options.explain || !report.located) {
    const std::vector<AnchorExplanation> explanations = ExplainAnchors(screen.Screen(), screen.gameWindow);
    json = scan::WithFields(json, scan::ExplainJson(explanations));
    for (const AnchorExplanation& e : explanations) humanLines.push_back(DescribeExplanation(e));
  }
  bool cutFailed = false;
  if (options.cutId) {
    const Point at{options.cutX, options.cutY};
    const scan::CutResult cut =
        scan::CutTemplateToFolder(screen.Screen().Snapshot(), options.cutId, at, templates.Folder());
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
    const CxImage outlined = scan::OutlineSnapshot(screen.Screen().Snapshot(), report.anchor);
    if (!SaveBmpFile(options.snapshotPath, outlined)) {
      std::fprintf(stderr, "orvix-scan: cannot write %s\n", options.snapshotPath.c_str());
      return 1;
    }
  }
  return cutFailed ? 1 : 0;
}
