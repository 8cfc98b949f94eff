#include "screen/SnapshotCut.h"

#include <cstring>

#include "screen/TemplateTable.h"

namespace orvix {

bool CutFromSnapshot(const CxImage& snapshot, int id, Point topLeft, CxImage& out, std::string& why) {
  out.Destroy();
  const TemplateSize* entry = FindSearchedTemplate(id);
  if (!entry) {
    why = std::to_string(id) + " is not a template the program searches";
    return false;
  }
  if (!snapshot.IsValid() || snapshot.GetBpp() != 24) {
    why = "there is no snapshot of a game window";
    return false;
  }
  const long long right = static_cast<long long>(topLeft.x) + entry->width - 1;
  const long long bottom = static_cast<long long>(topLeft.y) + entry->height - 1;
  if (topLeft.x < 0 || topLeft.y < 0 || right >= snapshot.GetWidth() || bottom >= snapshot.GetHeight()) {
    why = "the " + std::to_string(entry->width) + " x " + std::to_string(entry->height) + " rectangle at (" +
          std::to_string(topLeft.x) + "," + std::to_string(topLeft.y) + ") is not inside the " +
          std::to_string(snapshot.GetWidth()) + " x " + std::to_string(snapshot.GetHeight()) + " window snapshot";
    return false;
  }
  if (!out.Create(entry->width, entry->height, 24)) {
    why = out.GetLastError();
    return false;
  }
  for (int r = 0; r < entry->height; ++r)
    std::memcpy(out.Row(r), snapshot.Row(topLeft.y + r) + 3 * topLeft.x, 3 * static_cast<std::size_t>(entry->width));
  return true;
}

}  // namespace orvix
