#include "ui/win32/CSkinDialog.h"

#include "ui/framework/CPaintDC.h"

namespace orvix {

CSkinDialog::CSkinDialog(int templateId, int skinBitmapId, HWND parent) : CDialog(templateId, parent) {
  (void)skin_.LoadBitmap(skinBitmapId);  // a missing skin paints nothing visible
}

CSkinDialog::~CSkinDialog() = default;

void CSkinDialog::DoDataExchange(CDataExchange& exchange) {
  CDialog::DoDataExchange(exchange);
  exchange.Control(1003, autoPlay_);
  exchange.Control(1005, playHint_);
  exchange.Control(1004, showHint_);
  exchange.Control(1006, collapse_);
}

bool CSkinDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  expanded_ = true;
  // The window's first WM_SIZE came before the dialog was bound to this object.
  RecomputePanes();
  autoPlay_.SetFaceBitmaps(kAutoPlayFaces);
  playHint_.SetFaceBitmaps(kPlayHintFaces);
  showHint_.SetFaceBitmaps(kShowHintFaces);
  collapse_.SetFaceBitmaps(kCollapseFaces);
  return true;
}

bool CSkinDialog::SetPaneText(unsigned pane, const char* text, bool redraw) {
  if (!paneTexts_.Set(pane, text)) return false;
  if (redraw && hwnd_) {
    const WindowRect& p = paneRects_[pane];
    RECT r{p.left, p.top, p.right, p.bottom};
    InvalidateRect(hwnd_, &r, TRUE);
  }
  return true;
}

void CSkinDialog::SetAutoPlayLook(bool running) {
  const AutoPlayLook look = LookForAutoPlay(running, expanded_);
  autoPlay_.SetFaceBitmaps(look.autoPlayFaces);
  showHint_.EnableWindow(look.showHintEnabled);
  playHint_.EnableWindow(look.playHintEnabled);
  UpdateWindow();
  Invalidate(true);
}

void CSkinDialog::SetExpandLook(bool expanded) {
  collapse_.SetFaceBitmaps(CollapseButtonFaces(expanded));
  UpdateWindow();
  Invalidate(true);
}

void CSkinDialog::CreatePaneFont(const char* faceName, int points, bool bold, bool italic) {
  const int height = -MulDiv(points, 96, 72);
  paneFont_.Reset(CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic ? TRUE : FALSE, FALSE, FALSE,
                              DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, 0, faceName));
}

void CSkinDialog::RecomputePanes() {
  if (!hwnd_) return;
  ::GetClientRect(hwnd_, &client_);
  paneRects_ = PaneRectangles(client_.right - client_.left, client_.bottom - client_.top);
}

void CSkinDialog::DrawSkin(HDC dc) {
  ::GetClientRect(hwnd_, &client_);
  {
    win32::MemoryDc memory(dc);
    win32::Selection selected(memory.Get(), skin_.GetSafeHandle());
    if (selected) {
      BitBlt(dc, 0, 0, client_.right - client_.left, client_.bottom - client_.top, memory.Get(), 0,
             expanded_ ? 0 : collapseOffset_, SRCCOPY);
    }
  }
  if (!paneFont_) CreatePaneFont("Arial", 10, false, false);
  win32::Selection font(dc, paneFont_.Get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  for (unsigned pane = 0; pane < kPaneCount; ++pane) {
    const WindowRect& p = paneRects_[pane];
    RECT r{p.left, p.top, p.right, p.bottom};
    DrawTextA(dc, paneTexts_.Get(pane).c_str(), -1, &r, DT_SINGLELINE);
  }
}

void CSkinDialog::OnPaint() {
  CPaintDC dc(hwnd_);
  if (dc.GetSafeHdc()) DrawSkin(dc.GetSafeHdc());
}

bool CSkinDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_PAINT:
      OnPaint();
      result = 0;
      return true;
    case WM_PRINTCLIENT:
      DrawSkin(reinterpret_cast<HDC>(wParam));
      result = 0;
      return true;
    case WM_ERASEBKGND:
      result = 0;  // painting covers the whole client area
      return true;
    case WM_SIZE:
      if (HIWORD(lParam) > 0) RecomputePanes();
      return false;  // and the dialog's own processing
    default:
      return CDialog::OnMessage(message, wParam, lParam, result);
  }
}

}  // namespace orvix
