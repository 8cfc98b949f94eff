#include "tools/scan/ScanOptions.h"

#include <cstdlib>

namespace orvix::scan {

namespace {
bool ReadNumber(const std::string& text, long long min, long long max, long long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (*end != '\0' || value < min || value > max) return false;
  out = value;
  return true;
}
}  // namespace

ScanOptions ParseScanOptions(const std::vector<std::string>& args) {
  ScanOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) return nullptr;
      return &args[++i];
    };
    long long number = 0;
    if (arg == "--help" || arg == "-h" || arg == "/?") {
      options.help = true;
    } else if (arg == "--front") {
      options.front = true;
    } else if (arg == "--cycles") {
      const std::string* v = value();
      if (!v || !ReadNumber(*v, 1, 100000, number)) options.error = "--cycles needs a number from 1 to 100000";
      else options.cycles = static_cast<int>(number);
    } else if (arg == "--interval") {
      const std::string* v = value();
      if (!v || !ReadNumber(*v, 0, 600000, number)) options.error = "--interval needs milliseconds from 0 to 600000";
      else options.intervalMs = static_cast<std::uint32_t>(number);
    } else if (arg == "--snapshot") {
      const std::string* v = value();
      if (!v || v->empty()) options.error = "--snapshot needs a file name";
      else options.snapshotPath = *v;
    } else {
      options.error = "unknown argument: " + arg;
    }
    if (!options.error.empty()) break;
  }
  return options;
}

const char* ScanUsage() {
  return "orvix-scan [--cycles N] [--interval MS] [--front] [--snapshot FILE.bmp]\n"
         "  Runs up to N search cycles for the game (default 8; stops once the game is\n"
         "  located and confirmed), MS milliseconds apart (default 0; the browser's zoom\n"
         "  is reset 3000 ms after its window is chosen, while it is in front), then reads\n"
         "  the game once and prints one JSON object. --front brings the chosen window to\n"
         "  the front. --snapshot saves the last window snapshot with the anchor and the\n"
         "  probe areas outlined. On a scaled display the zoom reset also steps the zoom\n"
         "  down (\"zoomOutPresses\") so that scale x zoom is 1; where no step fits, the\n"
         "  JSON's \"advice\" (also printed to stderr) says what to do.\n";
}

}  // namespace orvix::scan
