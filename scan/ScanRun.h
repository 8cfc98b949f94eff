// One run of the scan on any desktop: the program's own search cycles and one
// reading of the game, made into the JSON object that the scan prints, the
// lines for a person (the error stream) and the exit status. orvix-scan.exe on
// Windows and `orvix scan` on Linux both print what this gives.
#pragma once
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "screen/GameScreen.h"
#include "screen/UserTemplates.h"
#include "scan/ScanOptions.h"
#include "scan/ScanReport.h"

namespace orvix::scan {

// Up to options.cycles search cycles (stopping once the game is located and
// confirmed), then one reading of the game.
ScanReport Scan(GameScreen& game, Desktop& desktop, const ScanOptions& options);

// One line per template file the user templates refused, for the error stream.
std::vector<std::string> RefusalLines(const UserTemplates& templates);

struct ScanOutcome {
  std::string json;                // one JSON object, for the standard output
  std::vector<std::string> lines;  // for a person, in order, for the error stream
  int exitStatus = 0;              // 1 when a cut or the snapshot could not be saved
};

// Scans, then adds the explanations (asked for, or the game not found), makes
// the cut and saves the outlined snapshot as the options ask. The game screen
// reads its templates from `templates`; a cut goes to its folder.
ScanOutcome RunScan(GameScreen& game, Desktop& desktop, const UserTemplates& templates, const ScanOptions& options);

}  // namespace orvix::scan
