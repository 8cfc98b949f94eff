// Stands in for MFC's CDataExchange and its DDX_ functions: moves values
// between a dialog's controls and variables, in the direction `saving` says.
#pragma once
#include <windows.h>

#include <string>

namespace orvix {

class CWnd;

class CDataExchange {
 public:
  CDataExchange(HWND dialog, bool saving) : dialog_(dialog), saving_(saving) {}

  HWND Dialog() const { return dialog_; }
  // True: controls -> variables (OK pressed); false: variables -> controls.
  bool Saving() const { return saving_; }

  // Binds a control's window to its object (subclassing) the first time.
  void Control(int id, CWnd& control);
  void Check(int id, bool& value);
  void Text(int id, std::string& value);
  void Int(int id, int& value);
  // Trackbar position (set its range before filling).
  void Slider(int id, int& position);
  void ListIndex(int id, int& index);
  void ComboIndex(int id, int& index);
  // Radio buttons firstId..lastId (consecutive ids): the index of the checked one, -1 for none.
  void Radio(int firstId, int lastId, int& index);

 private:
  HWND dialog_;
  bool saving_;
};

}  // namespace orvix
