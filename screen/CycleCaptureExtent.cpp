#include "screen/CycleCaptureExtent.h"

#include "play/ReaderReach.h"
#include "screen/AnchorColourChecks.h"

namespace orvix {

// The region itself is searched: its own offset is nothing.
AreaOffset CycleReach() { return Union(AreaOffset{}, Union(AnchorCheckReach(), ReaderReach())); }

PixelArea CycleCaptureExtent(const PixelArea& region) { return Widen(region, CycleReach()); }

}  // namespace orvix
