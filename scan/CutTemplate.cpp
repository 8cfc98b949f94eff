#include "scan/CutTemplate.h"

#include <filesystem>
#include <system_error>

#include "screen/image/BmpFile.h"
#include "screen/SnapshotCut.h"
#include "screen/UserTemplates.h"
#include "scan/ScanReport.h"

namespace orvix::scan {

CutResult CutTemplateToFolder(const CxImage& snapshot, int id, Point topLeft, const std::string& folder) {
  CutResult result;
  result.file = UserTemplateFile(folder, id);
  CxImage cut;
  if (!CutFromSnapshot(snapshot, id, topLeft, cut, result.error)) return result;
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  if (!SaveBmpFile(result.file, cut)) {
    result.error = "cannot write " + result.file;
    return result;
  }
  result.saved = true;
  return result;
}

std::string CutJson(int id, Point topLeft, const CutResult& result) {
  return "\"cut\":{\"template\":" + std::to_string(id) + ",\"at\":[" + std::to_string(topLeft.x) + "," +
         std::to_string(topLeft.y) + "],\"file\":" + JsonString(result.file) +
         ",\"saved\":" + (result.saved ? "true" : "false") +
         ",\"error\":" + (result.error.empty() ? std::string("null") : JsonString(result.error)) + "}";
}

}  // namespace orvix::scan
