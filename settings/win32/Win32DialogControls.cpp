#include "settings/win32/Win32DialogControls.h"

#include <commctrl.h>

#include <vector>

namespace orvix {

bool Win32DialogControls::IsChecked(int id) const { return IsDlgButtonChecked(dialog_, id) == BST_CHECKED; }

void Win32DialogControls::SetChecked(int id, bool checked) {
  CheckDlgButton(dialog_, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

std::string Win32DialogControls::Text(int id) const {
  HWND item = Item(id);
  const int length = item ? GetWindowTextLengthA(item) : 0;
  if (length <= 0) return {};
  std::vector<char> text(static_cast<std::size_t>(length) + 1);
  const int copied = GetWindowTextA(item, text.data(), length + 1);
  return std::string(text.data(), static_cast<std::size_t>(copied > 0 ? copied : 0));
}

void Win32DialogControls::SetText(int id, const std::string& text) { SetDlgItemTextA(dialog_, id, text.c_str()); }

int Win32DialogControls::Selection(int id) const {
  return static_cast<int>(SendDlgItemMessageA(dialog_, id, CB_GETCURSEL, 0, 0));
}

void Win32DialogControls::Select(int id, int index) {
  SendDlgItemMessageA(dialog_, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int Win32DialogControls::Position(int id) const {
  return static_cast<int>(SendDlgItemMessageA(dialog_, id, TBM_GETPOS, 0, 0));
}

void Win32DialogControls::SetPosition(int id, int position) {
  SendDlgItemMessageA(dialog_, id, TBM_SETPOS, TRUE, position);
}

void Win32DialogControls::Enable(int id, bool enabled) {
  if (HWND item = Item(id)) EnableWindow(item, enabled);
}

}  // namespace orvix
