#include "scan/ScanRun.h"

#include "screen/AnchorExplanation.h"
#include "browser/BrowserScale.h"
#include "screen/image/BmpFile.h"
#include "screen/ZoomReset.h"
#include "scan/CutTemplate.h"
#include "scan/Explain.h"
#include "scan/SnapshotOutline.h"

namespace orvix::scan {

ScanReport Scan(GameScreen& game, Desktop& desktop, const ScanOptions& options) {
  ScanReport report;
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
    const BrowserFamily family = BrowserFamilyOf(desktop, game.gameWindow);
    const BrowserScale scale = BrowserScaleOf(desktop, game.gameWindow, family);
    report.advice = ZoomAdvice(family, scale.dpi, ZoomStepsOf(desktop, game.gameWindow, family), scale.setBy);
  }
  if (game.LastZoomReset().window != 0 && game.LastZoomReset().family != BrowserFamily::None) {
    const ZoomResetOutcome& reset = game.LastZoomReset();
    report.zoomOutPresses = reset.zoomOutPresses;
    report.zoomInPresses = reset.zoomInPresses;
    if (reset.defaultZoomKnown) report.defaultZoom = (reset.defaultZoom + 5) / 10;
    if (!reset.defaultZoomKnown) {
      const std::string unread =
          "The browser's default zoom is stored in its profile but could not be read: set \"Default zoom\" to 100 % "
          "in the browser's settings.";
      report.advice = report.advice.empty() ? unread : unread + " " + report.advice;
    }
    if (reset.keysForUser) {
      report.zoomKeysForUser = ZoomKeysText(reset.zoomOutPresses, reset.zoomInPresses);
      const std::string yours = "This desktop does not tell which window has the keyboard, so no keys were sent: "
                                "press " + report.zoomKeysForUser + " in the browser that shows the game.";
      report.advice = report.advice.empty() ? yours : yours + " " + report.advice;
    }
    if (!game.LastZoomReset().keysSent) {
      const std::string unsent =
          "The zoom keys could not be sent to the browser (no key of this keyboard makes them): press Ctrl+0 in it "
          "yourself.";
      report.advice = report.advice.empty() ? unsent : unsent + " " + report.advice;
    }
  }
  report.anchor = Point{game.anchorX, game.anchorY};
  report.anchorTemplate = game.AnchorTemplateId();
  for (int i = 0; i < 5; ++i) report.buttonPoints[i] = game.buttonPoints[i];
  report.leftThird = game.IsLeftThird();
  report.zoomResetPending = game.IsZoomResetPending();
  report.confirmed = game.HasGameWindow() && game.Locator().confirmedWindow == game.gameWindow;
  return report;
}

std::vector<std::string> RefusalLines(const UserTemplates& templates) {
  std::vector<std::string> lines;
  for (const TemplateRefusal& r : templates.Refusals())
    lines.push_back("template file " + r.file + " refused: it " + r.reason + "; the built-in template " +
                    std::to_string(r.id) + " is used");
  return lines;
}

ScanOutcome RunScan(GameScreen& game, Desktop& desktop, const UserTemplates& templates, const ScanOptions& options) {
  // A saved snapshot is for a person to look at: the whole window, not just what a cycle reads.
  // So is a cut, whose point is in window coordinates of the whole picture.
  if (!options.snapshotPath.empty() || options.cutId) game.Screen().SetWholeWindowSnapshots(true);

  ScanOutcome outcome;
  const ScanReport report = Scan(game, desktop, options);
  outcome.json = WithFields(ToJson(report), TemplatesJson(templates));
  if (options.explain || !report.located) {
    const std::vector<AnchorExplanation> explanations = ExplainAnchors(game.Screen(), game.gameWindow);
    outcome.json = WithFields(outcome.json, ExplainJson(explanations));
    for (const AnchorExplanation& e : explanations) outcome.lines.push_back(DescribeExplanation(e));
  }
  if (options.cutId) {
    const Point at{options.cutX, options.cutY};
    const CutResult cut = CutTemplateToFolder(game.Screen().Snapshot(), options.cutId, at, templates.Folder());
    outcome.json = WithFields(outcome.json, CutJson(options.cutId, at, cut));
    outcome.lines.push_back(cut.saved ? "saved " + cut.file
                                      : "cannot cut template " + std::to_string(options.cutId) + ": " + cut.error);
    if (!cut.saved) outcome.exitStatus = 1;
  }
  if (!report.advice.empty()) outcome.lines.push_back(report.advice);

  if (!options.snapshotPath.empty()) {
    CxImage outlined = OutlineSnapshot(game.Screen().Snapshot(), report.anchor);
    if (WindowRect rect; game.HasGameWindow() && desktop.GetWindowRect(game.gameWindow, rect))
      outlined = WindowPart(outlined,
                            desktop.GetSystemMetric(Metric::VirtualLeft) +
                                desktop.GetSystemMetric(Metric::VirtualWidth) - rect.left,
                            desktop.GetSystemMetric(Metric::VirtualTop) +
                                desktop.GetSystemMetric(Metric::VirtualHeight) - rect.top);
    if (!SaveBmpFile(options.snapshotPath, outlined)) {
      outcome.lines.push_back("cannot write " + options.snapshotPath);
      outcome.exitStatus = 1;
    }
  }
  return outcome;
}

}  // namespace orvix::scan
