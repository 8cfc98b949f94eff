// The command line of orvix-scan.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace orvix::scan {

struct ScanOptions {
  int cycles = 8;               // enough for the six regions, a find and its confirmation
  std::uint32_t intervalMs = 0;  // pause between cycles (the zoom reset waits 3000 ms)
  bool front = false;           // bring the chosen window to the front (the zoom reset needs it)
  std::string snapshotPath;     // save the last window snapshot here, with the areas outlined
  bool explain = false;         // report why each anchor template matches or not (also when not found)
  int cutId = 0;                // --cut ID X Y: save a new template ID from the snapshot (0: none)
  int cutX = 0, cutY = 0;       // its top-left corner, window coordinates
  bool help = false;
  std::string error;            // set when the command line cannot be read
};

ScanOptions ParseScanOptions(const std::vector<std::string>& args);
// The usage text of orvix-scan.
const char* ScanUsage();
// The same for another command name, with where a cut template is saved.
std::string ScanUsageFor(const std::string& command, const std::string& cutFile);

}  // namespace orvix::scan
