#include "platform/x11/VirtualKeys.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace orvix::x11 {

namespace {

struct KeyRow {
  int virtualKey;
  KeySym first;
  KeySym second;
};

// The named keys; letters, digits, function and keypad keys are ranges below.
constexpr KeyRow kNamedKeys[] = {
    {0x08, XK_BackSpace, NoSymbol},
    {0x09, XK_Tab, NoSymbol},
    {0x0D, XK_Return, XK_KP_Enter},
    {0x10, XK_Shift_L, XK_Shift_R},      // VK_SHIFT
    {0x11, XK_Control_L, XK_Control_R},  // VK_CONTROL
    {0x12, XK_Alt_L, XK_Alt_R},          // VK_MENU
    {0x13, XK_Pause, NoSymbol},
    {0x14, XK_Caps_Lock, NoSymbol},
    {0x1B, XK_Escape, NoSymbol},
    {0x20, XK_space, NoSymbol},
    {0x21, XK_Prior, NoSymbol},
    {0x22, XK_Next, NoSymbol},
    {0x23, XK_End, NoSymbol},
    {0x24, XK_Home, NoSymbol},
    {0x25, XK_Left, NoSymbol},
    {0x26, XK_Up, NoSymbol},
    {0x27, XK_Right, NoSymbol},
    {0x28, XK_Down, NoSymbol},
    {0x2D, XK_Insert, NoSymbol},
    {0x2E, XK_Delete, NoSymbol},
    {0x6A, XK_KP_Multiply, NoSymbol},
    {0x6B, XK_KP_Add, NoSymbol},
    {0x6D, XK_KP_Subtract, NoSymbol},
    {0x6E, XK_KP_Decimal, NoSymbol},
    {0x6F, XK_KP_Divide, NoSymbol},
    {0xA0, XK_Shift_L, NoSymbol},
    {0xA1, XK_Shift_R, NoSymbol},
    {0xA2, XK_Control_L, NoSymbol},
    {0xA3, XK_Control_R, NoSymbol},
    {0xA4, XK_Alt_L, NoSymbol},
    {0xA5, XK_Alt_R, NoSymbol},
    {0xBA, XK_semicolon, NoSymbol},  // VK_OEM_1 on a US keyboard
    // VK_OEM_PLUS and VK_OEM_MINUS, which only the browser zoom keys send, go
    // out as the keypad's + and -: those mean the same on every layout, where
    // a French keyboard's - is its 6 key, which Chromium reads as Ctrl+6.
    {0xBB, XK_KP_Add, XK_equal},
    {0xBC, XK_comma, NoSymbol},
    {0xBD, XK_KP_Subtract, XK_minus},
    {0xBE, XK_period, NoSymbol},
    {0xBF, XK_slash, NoSymbol},
    {0xC0, XK_grave, NoSymbol},
    {0xDB, XK_bracketleft, NoSymbol},
    {0xDC, XK_backslash, NoSymbol},
    {0xDD, XK_bracketright, NoSymbol},
    {0xDE, XK_apostrophe, NoSymbol},
};

}  // namespace

KeysymsOfKey KeysymsOfVirtualKey(int virtualKey) {
  if (virtualKey >= '0' && virtualKey <= '9') return {{XK_0 + static_cast<KeySym>(virtualKey - '0'), NoSymbol}};
  // Letter keys are the lower-case keysyms: the key is the same, Shift makes the capital.
  if (virtualKey >= 'A' && virtualKey <= 'Z') return {{XK_a + static_cast<KeySym>(virtualKey - 'A'), NoSymbol}};
  if (virtualKey >= 0x60 && virtualKey <= 0x69) return {{XK_KP_0 + static_cast<KeySym>(virtualKey - 0x60), NoSymbol}};
  if (virtualKey >= 0x70 && virtualKey <= 0x87) return {{XK_F1 + static_cast<KeySym>(virtualKey - 0x70), NoSymbol}};
  for (const KeyRow& row : kNamedKeys)
    if (row.virtualKey == virtualKey) return {{row.first, row.second}};
  return {};
}

unsigned ButtonMaskOfVirtualKey(int virtualKey) {
  switch (virtualKey) {
    case 0x01: return Button1Mask;  // VK_LBUTTON
    case 0x02: return Button3Mask;  // VK_RBUTTON
    case 0x04: return Button2Mask;  // VK_MBUTTON
    default: return 0;
  }
}

}  // namespace orvix::x11
