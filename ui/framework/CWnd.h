// Stands in for MFC's CWnd: a C++ object bound to a window, here an existing
// control taken over by subclassing, with its messages routed to virtual handlers.
#pragma once
#include <windows.h>

namespace orvix {

class CWnd {
 public:
  CWnd() = default;
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND GetSafeHwnd() const { return hwnd_; }

  // Takes over an existing window (a dialog's control): runs PreSubclassWindow,
  // then routes the window's messages to OnMessage until the window is
  // destroyed or UnsubclassWindow is called. False when already bound.
  [[nodiscard]] bool SubclassWindow(HWND window);
  [[nodiscard]] bool SubclassDlgItem(int controlId, HWND parent);
  void UnsubclassWindow();
  // The object bound to a window by SubclassWindow, or null.
  static CWnd* FromHandle(HWND window);

  // Thin helpers on the bound window.
  void Invalidate(bool erase = true) const;
  void UpdateWindow() const;
  RECT GetClientRect() const;
  RECT GetWindowRect() const;
  void MoveWindow(int x, int y, int width, int height, bool repaint = true) const;
  void ShowWindow(int command) const;
  void EnableWindow(bool enable) const;
  bool IsWindowEnabled() const;
  void SetWindowText(const char* text) const;
  LONG_PTR GetStyle() const;

  // A parent forwards WM_DRAWITEM of a child to the child's object here.
  virtual bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

 protected:
  // Called before the first message is routed; the window handle is set.
  virtual void PreSubclassWindow() {}
  // One message; return true when handled, with the result in `result`.
  // Unhandled messages get the window's own processing.
  virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // The window's own processing of the message being handled now.
  LRESULT Default();
  // The window's own processing of a message in place of the current one.
  LRESULT DefaultAs(UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;

 private:
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self);
  struct Message {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
  };
  Message current_;
  bool subclassed_ = false;
};

}  // namespace orvix
