// The system DPI of the Windows tests' prefix, as the display scaling of
// Windows sets it: the LogPixels value, which Wine reads when a process starts.
#pragma once
#include <windows.h>

namespace orvix::testing {

// LogPixels for new processes, put back as it was when the test ends.
class LogPixelsSetting {
 public:
  explicit LogPixelsSetting(DWORD dpi) {
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                        &key_, nullptr) != ERROR_SUCCESS) {
      key_ = nullptr;
      return;
    }
    DWORD size = sizeof old_;
    DWORD type = 0;
    hadOld_ = RegQueryValueExA(key_, "LogPixels", nullptr, &type, reinterpret_cast<BYTE*>(&old_), &size) ==
                  ERROR_SUCCESS &&
              type == REG_DWORD;
    set_ = RegSetValueExA(key_, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi) ==
           ERROR_SUCCESS;
  }
  LogPixelsSetting(const LogPixelsSetting&) = delete;
  LogPixelsSetting& operator=(const LogPixelsSetting&) = delete;
  ~LogPixelsSetting() {
    if (!key_) return;
    if (hadOld_) {
      RegSetValueExA(key_, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_), sizeof old_);
    } else {
      RegDeleteValueA(key_, "LogPixels");
    }
    RegCloseKey(key_);
  }
  bool IsSet() const { return set_; }

 private:
  HKEY key_ = nullptr;
  DWORD old_ = 0;
  bool hadOld_ = false;
  bool set_ = false;
};

}  // namespace orvix::testing
