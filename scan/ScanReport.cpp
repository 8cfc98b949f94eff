#include "scan/ScanReport.h"

#include <cstdio>

namespace orvix::scan {

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20 || c > 0x7E) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

namespace {
std::string Pair(Point p) {
  std::string out = "[";
  out += std::to_string(p.x);
  out += ',';
  out += std::to_string(p.y);
  out += ']';
  return out;
}
const char* Bool(bool b) { return b ? "true" : "false"; }
}  // namespace

std::string ToJson(const ScanReport& r) {
  std::string j = "{";
  if (r.hasWindow) {
    j += "\"window\":{\"handle\":" + std::to_string(r.handle) + ",\"class\":" + JsonString(r.className) +
         ",\"title\":" + JsonString(r.title) + ",\"rect\":[" + std::to_string(r.rect.left) + "," +
         std::to_string(r.rect.top) + "," + std::to_string(r.rect.right) + "," + std::to_string(r.rect.bottom) + "]}";
  } else {
    j += "\"window\":null";
  }
  j += std::string(",\"located\":") + Bool(r.located);
  j += ",\"anchor\":" + Pair(r.anchor);
  j += ",\"anchorTemplate\":" + (r.anchorTemplate ? std::to_string(r.anchorTemplate) : std::string("null"));
  if (r.located) {
    j += ",\"buttonPoints\":[";
    for (int i = 0; i < 5; ++i) {
      if (i) j += ',';
      j += Pair(r.buttonPoints[i]);
    }
    j += "]";
  } else {
    j += ",\"buttonPoints\":null";
  }
  j += ",\"state\":" + JsonString(r.state);
  j += ",\"bet\":" + std::to_string(r.bet);
  j += ",\"win\":" + std::to_string(r.win);
  j += ",\"tokens\":" + std::to_string(r.tokens);
  j += std::string(",\"leftThird\":") + Bool(r.leftThird);
  j += std::string(",\"zoomResetPending\":") + Bool(r.zoomResetPending);
  j += std::string(",\"confirmed\":") + Bool(r.confirmed);
  j += ",\"cycles\":" + std::to_string(r.cycles);
  j += ",\"scale\":" + (r.scalePercent ? std::to_string(r.scalePercent) : std::string("null"));
  j += ",\"zoomOutPresses\":" + (r.zoomOutPresses ? std::to_string(*r.zoomOutPresses) : std::string("null"));
  j += ",\"zoomInPresses\":" + (r.zoomInPresses ? std::to_string(*r.zoomInPresses) : std::string("null"));
  j += ",\"defaultZoom\":" + (r.defaultZoom ? std::to_string(*r.defaultZoom) : std::string("null"));
  j += ",\"zoomKeysForUser\":" + (r.zoomKeysForUser.empty() ? std::string("null") : JsonString(r.zoomKeysForUser));
  j += ",\"advice\":" + (r.advice.empty() ? std::string("null") : JsonString(r.advice));
  return j + "}";
}

}  // namespace orvix::scan
