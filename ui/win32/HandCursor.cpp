#include "ui/win32/HandCursor.h"

#include <string>

namespace orvix {

HCURSOR LoadHandCursor(bool& owned) {
  owned = false;
  char windows[MAX_PATH] = {};
  const UINT length = GetWindowsDirectoryA(windows, MAX_PATH);
  if (length > 0 && length < MAX_PATH) {
    const std::string helpProgram = std::string(windows) + "\\winhlp32.exe";
    // As a data file: its resources are readable, none of its code runs.
    HMODULE module = LoadLibraryExA(helpProgram.c_str(), nullptr,
                                    LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE);
    if (module) {
      HCURSOR found = LoadCursorA(module, MAKEINTRESOURCEA(106));
      HCURSOR copy = found ? CopyIcon(found) : nullptr;
      FreeLibrary(module);
      if (copy) {
        owned = true;
        return copy;
      }
    }
  }
  return LoadCursorA(nullptr, MAKEINTRESOURCEA(32649));  // IDC_HAND
}

}  // namespace orvix
