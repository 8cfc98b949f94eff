#include "screen/CycleCaptureExtent.h"

#include "screen/AnchorColourChecks.h"

namespace orvix {

// The region itself is searched: its own offset is nothing.
AreaOffset CycleReach(AreaOffset readerReach) {
  return Union(AreaOffset{}, Union(AnchorCheckReach(), readerReach));
}

PixelArea CycleCaptureExtent(const PixelArea& region, AreaOffset readerReach) { return Widen(region, CycleReach(readerReach)); }

}  // namespace orvix
