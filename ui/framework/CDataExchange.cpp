#include "ui/framework/CDataExchange.h"

#include <commctrl.h>

#include <vector>

#include "ui/framework/CWnd.h"

namespace orvix {

void CDataExchange::Control(int id, CWnd& control) {
  // A control the template lacks stays unbound, and the control then does nothing.
  if (!saving_ && !control.GetSafeHwnd()) (void)control.SubclassDlgItem(id, dialog_);
}

void CDataExchange::Check(int id, bool& value) {
  if (saving_) {
    value = IsDlgButtonChecked(dialog_, id) == BST_CHECKED;
  } else {
    CheckDlgButton(dialog_, id, value ? BST_CHECKED : BST_UNCHECKED);
  }
}

void CDataExchange::Text(int id, std::string& value) {
  if (saving_) {
    HWND control = GetDlgItem(dialog_, id);
    const int length = control ? GetWindowTextLengthA(control) : 0;
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    if (control) GetWindowTextA(control, buffer.data(), length + 1);
    value = buffer.data();
  } else {
    SetDlgItemTextA(dialog_, id, value.c_str());
  }
}

void CDataExchange::Int(int id, int& value) {
  if (saving_) {
    BOOL ok = FALSE;
    const int read = static_cast<int>(GetDlgItemInt(dialog_, id, &ok, TRUE));
    if (ok) value = read;
  } else {
    SetDlgItemInt(dialog_, id, static_cast<UINT>(value), TRUE);
  }
}

void CDataExchange::Slider(int id, int& position) {
  if (saving_) {
    position = static_cast<int>(SendDlgItemMessageA(dialog_, id, TBM_GETPOS, 0, 0));
  } else {
    SendDlgItemMessageA(dialog_, id, TBM_SETPOS, TRUE, position);
  }
}

void CDataExchange::ListIndex(int id, int& index) {
  if (saving_) {
    index = static_cast<int>(SendDlgItemMessageA(dialog_, id, LB_GETCURSEL, 0, 0));
  } else {
    SendDlgItemMessageA(dialog_, id, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

void CDataExchange::ComboIndex(int id, int& index) {
  if (saving_) {
    index = static_cast<int>(SendDlgItemMessageA(dialog_, id, CB_GETCURSEL, 0, 0));
  } else {
    SendDlgItemMessageA(dialog_, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

void CDataExchange::Radio(int firstId, int lastId, int& index) {
  if (saving_) {
    index = -1;
    for (int id = firstId; id <= lastId; ++id)
      if (IsDlgButtonChecked(dialog_, id) == BST_CHECKED) index = id - firstId;
  } else {
    CheckRadioButton(dialog_, firstId, lastId, index >= 0 ? firstId + index : 0);
  }
}

}  // namespace orvix
