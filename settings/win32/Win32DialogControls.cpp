#include "settings/win32/Win32DialogControls.h"

#include "ui/framework/CDataExchange.h"

namespace orvix {

// The values move the way the dialog layer's data exchange moves them.

bool Win32DialogControls::IsChecked(int id) const {
  bool checked = false;
  CDataExchange(dialog_, true).Check(id, checked);
  return checked;
}

void Win32DialogControls::SetChecked(int id, bool checked) { CDataExchange(dialog_, false).Check(id, checked); }

std::string Win32DialogControls::Text(int id) const {
  std::string text;
  CDataExchange(dialog_, true).Text(id, text);
  return text;
}

void Win32DialogControls::SetText(int id, const std::string& text) {
  std::string shown = text;
  CDataExchange(dialog_, false).Text(id, shown);
}

int Win32DialogControls::Selection(int id) const {
  int index = -1;
  CDataExchange(dialog_, true).ComboIndex(id, index);
  return index;
}

void Win32DialogControls::Select(int id, int index) { CDataExchange(dialog_, false).ComboIndex(id, index); }

int Win32DialogControls::Position(int id) const {
  int position = 0;
  CDataExchange(dialog_, true).Slider(id, position);
  return position;
}

void Win32DialogControls::SetPosition(int id, int position) { CDataExchange(dialog_, false).Slider(id, position); }

void Win32DialogControls::Enable(int id, bool enabled) {
  if (HWND item = Item(id)) EnableWindow(item, enabled);
}

}  // namespace orvix
