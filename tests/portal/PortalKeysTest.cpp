// The keysyms the portal is sent for the core's virtual keys.
#include <gtest/gtest.h>

#include "platform/Desktop.h"
#include "platform/portal/PortalKeys.h"

using namespace orvix;
using namespace orvix::portal;

TEST(PortalKeys, GivesTheKeysymsOfTheCoresKeys) {
  struct Case {
    int virtualKey;
    int keysym;
  };
  const Case cases[] = {
      {kVkControl, 0xffe3},  // Control_L
      {kVk0, 0x30},          // 0
      {kVk0 + 5, 0x35},      // 5
      {kVk0 + 9, 0x39},      // 9
      {kVkOemPlus, 0xffab},  // KP_Add
      {kVkOemMinus, 0xffad}, // KP_Subtract
      {kVkLButton, 0},       // a button, not a key
      {0x41, 0},             // A: never pressed by the core
      {kVk0 + 10, 0},        // past the digits
      {-1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(KeysymOfVirtualKey(c.virtualKey), c.keysym) << "virtual key " << c.virtualKey;
}
