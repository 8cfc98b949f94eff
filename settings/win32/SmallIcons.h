// The two 16 x 16 icons that the main window loads at start-up for the
// options dialog's browse and play buttons (process-wide, null until loaded).
#pragma once
#include <windows.h>

namespace orvix {

struct SmallIcons {
  HICON browse = nullptr;  // icon 134: open folder
  HICON play = nullptr;    // icon 133: red right triangle
};

SmallIcons& OptionsDialogIcons();

}  // namespace orvix
