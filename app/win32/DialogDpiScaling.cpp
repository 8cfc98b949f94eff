#include "app/win32/DialogDpiScaling.h"

namespace orvix {

namespace {

// Not in every user32 nor in every import library: looked up at run time.
using SetDialogDpiChangeBehaviorFn = BOOL(WINAPI*)(HWND, int mask, int values);
using SetDialogControlDpiChangeBehaviorFn = BOOL(WINAPI*)(HWND, int mask, int values);
constexpr int kDialogDisableAll = 0x1;              // DDC_DISABLE_ALL
constexpr int kControlDisableFontUpdate = 0x1;      // DCDC_DISABLE_FONT_UPDATE
constexpr int kControlDisableRelayout = 0x2;        // DCDC_DISABLE_RELAYOUT

template <typename Fn>
Fn User32Function(const char* name) {
  HMODULE user32 = GetModuleHandleA("user32.dll");
  return user32 ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

struct ControlBehaviour {
  SetDialogControlDpiChangeBehaviorFn set;
};

BOOL CALLBACK KeepControlAsItIs(HWND control, LPARAM behaviour) {
  constexpr int kBoth = kControlDisableFontUpdate | kControlDisableRelayout;
  // A control that refuses keeps the system's rescaling; the window's own
  // layout on WM_DPICHANGED puts it back in place.
  (void)reinterpret_cast<const ControlBehaviour*>(behaviour)->set(control, kBoth, kBoth);
  return TRUE;
}

}  // namespace

void KeepSystemDialogScalingAway(HWND dialog) {
  static const auto forDialog = User32Function<SetDialogDpiChangeBehaviorFn>("SetDialogDpiChangeBehavior");
  static const auto forControl =
      User32Function<SetDialogControlDpiChangeBehaviorFn>("SetDialogControlDpiChangeBehavior");
  // Refusals change nothing that the layout on WM_DPICHANGED does not put right.
  if (forDialog) (void)forDialog(dialog, kDialogDisableAll, kDialogDisableAll);
  if (!forControl) return;
  ControlBehaviour behaviour{forControl};
  EnumChildWindows(dialog, KeepControlAsItIs, reinterpret_cast<LPARAM>(&behaviour));
}

}  // namespace orvix
