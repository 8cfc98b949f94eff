#include "ui/framework/CWnd.h"

#include <commctrl.h>

namespace orvix {

namespace {
constexpr UINT_PTR kSubclassId = 0x4F52;  // one subclass of ours per window
// The window property that leads from a subclassed window to its object.
constexpr char kObjectProperty[] = "Orvix.CWnd";
}

CWnd::~CWnd() { UnsubclassWindow(); }

bool CWnd::SubclassWindow(HWND window) {
  if (!window || hwnd_ || FromHandle(window)) return false;
  hwnd_ = window;
  PreSubclassWindow();
  if (!SetWindowSubclass(window, SubclassProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this))) {
    hwnd_ = nullptr;
    return false;
  }
  subclassed_ = true;
  SetPropA(window, kObjectProperty, this);
  return true;
}

bool CWnd::SubclassDlgItem(int controlId, HWND parent) { return SubclassWindow(GetDlgItem(parent, controlId)); }

void CWnd::UnsubclassWindow() {
  if (subclassed_ && hwnd_) {
    RemoveWindowSubclass(hwnd_, SubclassProc, kSubclassId);
    RemovePropA(hwnd_, kObjectProperty);
  }
  if (subclassed_) hwnd_ = nullptr;
  subclassed_ = false;
}

CWnd* CWnd::FromHandle(HWND window) {
  return window ? static_cast<CWnd*>(GetPropA(window, kObjectProperty)) : nullptr;
}

LRESULT CALLBACK CWnd::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR selfData) {
  auto* self = reinterpret_cast<CWnd*>(selfData);
  const Message outer = self->current_;  // handlers may send messages to their own window
  self->current_ = {message, wParam, lParam};
  LRESULT result = 0;
  bool handled = false;
  try {
    handled = self->OnMessage(message, wParam, lParam, result);
  } catch (...) {
    handled = false;  // never unwind through the system's frames
  }
  self->current_ = outer;
  if (message == WM_NCDESTROY) {
    // The last message: unbind before the window is gone.
    RemoveWindowSubclass(window, SubclassProc, kSubclassId);
    RemovePropA(window, kObjectProperty);
    self->subclassed_ = false;
    self->hwnd_ = nullptr;
    return DefSubclassProc(window, message, wParam, lParam);
  }
  return handled ? result : DefSubclassProc(window, message, wParam, lParam);
}

bool CWnd::OnMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

bool CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

LRESULT CWnd::Default() {
  if (!hwnd_ || !subclassed_) return 0;
  return DefSubclassProc(hwnd_, current_.message, current_.wParam, current_.lParam);
}

LRESULT CWnd::DefaultAs(UINT message, WPARAM wParam, LPARAM lParam) {
  if (!hwnd_ || !subclassed_) return 0;
  return DefSubclassProc(hwnd_, message, wParam, lParam);
}

void CWnd::Invalidate(bool erase) const {
  if (hwnd_) InvalidateRect(hwnd_, nullptr, erase ? TRUE : FALSE);
}

void CWnd::UpdateWindow() const {
  if (hwnd_) ::UpdateWindow(hwnd_);
}

RECT CWnd::GetClientRect() const {
  RECT r{};
  if (hwnd_) ::GetClientRect(hwnd_, &r);
  return r;
}

RECT CWnd::GetWindowRect() const {
  RECT r{};
  if (hwnd_ && !::GetWindowRect(hwnd_, &r)) r = RECT{};  // a window that is gone: empty
  return r;
}

void CWnd::MoveWindow(int x, int y, int width, int height, bool repaint) const {
  if (hwnd_) ::MoveWindow(hwnd_, x, y, width, height, repaint ? TRUE : FALSE);
}

void CWnd::ShowWindow(int command) const {
  if (hwnd_) ::ShowWindow(hwnd_, command);
}

void CWnd::EnableWindow(bool enable) const {
  if (hwnd_) ::EnableWindow(hwnd_, enable ? TRUE : FALSE);
}

bool CWnd::IsWindowEnabled() const { return hwnd_ && ::IsWindowEnabled(hwnd_); }

void CWnd::SetWindowText(const char* text) const {
  if (hwnd_) ::SetWindowTextA(hwnd_, text ? text : "");
}

LONG_PTR CWnd::GetStyle() const { return hwnd_ ? GetWindowLongPtrA(hwnd_, GWL_STYLE) : 0; }

}  // namespace orvix
