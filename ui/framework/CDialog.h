// Stands in for MFC's CDialog: a dialog made from a dialog template, modal or
// modeless, with WM_INITDIALOG, commands (by control id) and owner-draw
// routed to virtual handlers.
#pragma once
#include <windows.h>

#include "ui/framework/CDataExchange.h"
#include "ui/framework/CWnd.h"

namespace orvix {

class CDialog : public CWnd {
 public:
  explicit CDialog(int templateId, HWND parent = nullptr);
  ~CDialog() override;

  // Runs the dialog until EndDialog; returns its result, or -1 when the
  // template is missing or the dialog cannot be created.
  INT_PTR DoModal();
  // Creates the dialog without a modal loop (tool windows, tests); EndDialog
  // then destroys it. False when it cannot be created.
  [[nodiscard]] bool Create(HWND parent = nullptr);
  void EndDialog(int result);

  // Runs DoDataExchange: save = true reads the controls into the variables,
  // false fills the controls from them.
  bool UpdateData(bool save = true);
  HWND GetDlgItem(int controlId) const { return hwnd_ ? ::GetDlgItem(hwnd_, controlId) : nullptr; }
  int TemplateId() const { return templateId_; }

 protected:
  // Fills the controls (UpdateData(false)); true lets the system set the focus.
  virtual bool OnInitDialog();
  virtual void DoDataExchange(CDataExchange&) {}
  // A command from a control or menu; true when handled. The default ends the
  // dialog for IDOK (after UpdateData(true)) and IDCANCEL.
  virtual bool OnCommand(int id, int notifyCode);
  virtual void OnOK();
  virtual void OnCancel();
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  int templateId_;
  HWND parent_;
  bool modal_ = false;
};

}  // namespace orvix
