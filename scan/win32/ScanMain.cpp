// orvix-scan: runs the program's own search cycles and one reading of the game
// on the real desktop, and prints what it found as one JSON object.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32/ResourceTemplates.h"
#include "platform/win32/Win32Desktop.h"
#include "screen/GameScreen.h"
#include "screen/UserTemplates.h"
#include "scan/ScanOptions.h"
#include "scan/ScanRun.h"

using namespace orvix;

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
  for (const std::string& line : scan::RefusalLines(templates)) std::fprintf(stderr, "orvix-scan: %s\n", line.c_str());
  GameScreen game(desktop, templates);
  // The console is this program's own main window: never taken for the game.
  game.SetOwnMainWindow(win32::ToWindowId(GetConsoleWindow()));

  const scan::ScanOutcome outcome = scan::RunScan(game, desktop, templates, options);
  std::printf("%s\n", outcome.json.c_str());
  std::fflush(stdout);
  // What a person reads goes to the error stream: the standard output stays one JSON object.
  for (const std::string& line : outcome.lines) std::fprintf(stderr, "orvix-scan: %s\n", line.c_str());
  return outcome.exitStatus;
}
