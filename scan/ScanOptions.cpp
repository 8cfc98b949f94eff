#include "scan/ScanOptions.h"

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
    } else if (arg == "--explain") {
      options.explain = true;
    } else if (arg == "--cut") {
      const std::string* id = value();
      const std::string* x = id ? value() : nullptr;
      const std::string* y = x ? value() : nullptr;
      long long cx = 0, cy = 0;
      if (!y || !ReadNumber(*id, 1, 65535, number) || !ReadNumber(*x, 0, 100000, cx) || !ReadNumber(*y, 0, 100000, cy)) {
        options.error = "--cut needs a template id and the window point X Y of its top-left corner";
      } else {
        options.cutId = static_cast<int>(number);
        options.cutX = static_cast<int>(cx);
        options.cutY = static_cast<int>(cy);
      }
    } else {
      options.error = "unknown argument: " + arg;
    }
    if (!options.error.empty()) break;
  }
  return options;
}

std::string ScanUsageFor(const std::string& command, const std::string& cutFile) {
  return command +
         " [--cycles N] [--interval MS] [--front] [--snapshot FILE.bmp] [--explain] [--cut ID X Y]\n"
         "  Runs up to N search cycles for the game (default 8; stops once the game is\n"
         "  located and confirmed), MS milliseconds apart (default 0; the browser's zoom\n"
         "  is reset 3000 ms after its window is chosen, while it is in front), then reads\n"
         "  the game once and prints one JSON object. --front brings the chosen window to\n"
         "  the front. --snapshot saves the last window snapshot with the anchor and the\n"
         "  probe areas outlined. On a scaled display the zoom reset also steps the zoom\n"
         "  down (\"zoomOutPresses\") so that scale x zoom is 1, counted from the\n"
         "  browser's default zoom (\"defaultZoom\"; from below, \"zoomInPresses\" up); where no step fits, the\n"
         "  JSON's \"advice\" (also printed to stderr) says what to do.\n"
         "  --explain reports, for each anchor template, the best candidate in the window,\n"
         "  the smallest tolerance at which it would match there, the tolerance the search\n"
         "  allows and the colour checks there (also given whenever the game is not found).\n"
         "  --cut ID X Y saves the rectangle of template ID's size with its top-left corner\n"
         "  at window point X, Y of the snapshot as " +
         cutFile +
         ",\n"
         "  where it replaces the built-in template of that id.\n";
}

const char* ScanUsage() {
  static const std::string usage = ScanUsageFor("orvix-scan", "templates\\ID.bmp beside the program");
  return usage.c_str();
}

}  // namespace orvix::scan
