#include "platform/portal/PortalKeys.h"

#include "platform/Desktop.h"

namespace orvix::portal {

namespace {
constexpr int kControlL = 0xffe3;
constexpr int kKeypadAdd = 0xffab;
constexpr int kKeypadSubtract = 0xffad;
constexpr int kDigitZero = 0x30;  // the keysyms of the digits are their ASCII codes
}  // namespace

int KeysymOfVirtualKey(int virtualKey) {
  if (virtualKey >= kVk0 && virtualKey <= kVk0 + 9) return kDigitZero + (virtualKey - kVk0);
  switch (virtualKey) {
    case kVkControl: return kControlL;
    // The keypad's plus and minus: browsers zoom with Ctrl and either, and
    // every layout has them at the same place.
    case kVkOemPlus: return kKeypadAdd;
    case kVkOemMinus: return kKeypadSubtract;
    default: return 0;
  }
}

}  // namespace orvix::portal
