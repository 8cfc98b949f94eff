// orvix-scan --cut ID X Y: saves the rectangle of template ID's size at window
// point (X, Y) of the current window snapshot as templates\ID.bmp.
#pragma once
#include <string>

#include "platform/Types.h"
#include "screen/image/CxImage.h"

namespace orvix::scan {

struct CutResult {
  bool saved = false;
  std::string file;   // where it was (or would have been) saved
  std::string error;  // why not
};

CutResult CutTemplateToFolder(const CxImage& snapshot, int id, Point topLeft, const std::string& folder);
// "\"cut\":{...}".
std::string CutJson(int id, Point topLeft, const CutResult& result);

}  // namespace orvix::scan
