#include "scan/Explain.h"

#include "scan/ScanReport.h"

namespace orvix::scan {

namespace {
std::string CheckJson(const ColourCheckCount& c) {
  return "{\"count\":" + std::to_string(c.count) + ",\"minimum\":" + std::to_string(c.minimum) +
         ",\"tolerance\":" + std::to_string(c.tolerance) + ",\"passes\":" + (c.Passes() ? "true" : "false") + "}";
}
const char* Bool(bool b) { return b ? "true" : "false"; }
}  // namespace

std::string ExplainJson(const std::vector<AnchorExplanation>& explanations) {
  std::string j = "\"explain\":[";
  for (std::size_t i = 0; i < explanations.size(); ++i) {
    const AnchorExplanation& e = explanations[i];
    if (i) j += ',';
    j += "{\"template\":" + std::to_string(e.id);
    j += std::string(",\"primary\":") + Bool(e.primary);
    if (e.hasCandidate) {
      j += ",\"best\":[" + std::to_string(e.where.x) + "," + std::to_string(e.where.y) + "]";
      j += ",\"neededTolerance\":" + std::to_string(e.neededTolerance);
    } else {
      j += ",\"best\":null,\"neededTolerance\":null";
    }
    j += ",\"allowedTolerance\":" + std::to_string(e.allowedTolerance);
    if (e.primary && e.hasCandidate) {
      j += ",\"colourChecks\":{\"dark\":" + CheckJson(e.dark) + ",\"black\":" + CheckJson(e.black) +
           ",\"orangeBelow\":" + CheckJson(e.orangeBelow) + ",\"orangeAbove\":" + CheckJson(e.orangeAbove) +
           ",\"pass\":" + Bool(e.ColoursPass()) + "}";
    } else {
      j += ",\"colourChecks\":null";
    }
    j += std::string(",\"found\":") + Bool(e.Found());
    j += ",\"summary\":" + JsonString(DescribeExplanation(e)) + "}";
  }
  return j + "]";
}

std::string TemplatesJson(const UserTemplates& templates) {
  std::string j = "\"templates\":{\"folder\":" + JsonString(templates.Folder()) + ",\"replaced\":[";
  const std::vector<int> replaced = templates.Replaced();
  for (std::size_t i = 0; i < replaced.size(); ++i) {
    if (i) j += ',';
    j += std::to_string(replaced[i]);
  }
  j += "],\"refused\":[";
  for (std::size_t i = 0; i < templates.Refusals().size(); ++i) {
    const TemplateRefusal& r = templates.Refusals()[i];
    if (i) j += ',';
    j += "{\"template\":" + std::to_string(r.id) + ",\"file\":" + JsonString(r.file) +
         ",\"reason\":" + JsonString(r.reason) + "}";
  }
  return j + "]}";
}

std::string WithFields(const std::string& object, const std::string& fields) {
  if (fields.empty() || object.size() < 2 || object.back() != '}') return object;
  std::string out = object.substr(0, object.size() - 1);
  if (out.size() > 1) out += ',';
  return out + fields + "}";
}

}  // namespace orvix::scan
