#include "app/win32/AboutBox.h"

#include "app/win32/MainMenu.h"
#include "res/resource.h"
#include "settings/WebAddresses.h"
#include "ui/AboutTexts.h"
#include "ui/framework/CPaintDC.h"

namespace orvix {

namespace {

constexpr COLORREF kLinkColour = 0xFF0000;  // blue in 0x00BBGGRR
constexpr int kHandCursor = 32649;          // IDC_HAND

// The screen rectangle of a control.
bool ScreenRect(HWND dialog, int id, RECT& rect) {
  HWND item = GetDlgItem(dialog, id);
  return item && GetWindowRect(item, &rect);
}

// The control's rectangle in the dialog's client coordinates.
bool ClientRect(HWND dialog, int id, RECT& rect) {
  if (!ScreenRect(dialog, id, rect)) return false;
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return true;
}

}  // namespace

CAboutDlg::CAboutDlg(HWND parent) : CDialog(IDD_ABOUTBOX, parent) {}

CAboutDlg::~CAboutDlg() = default;

bool CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  noticeFont_.Reset(CreateFontA(11, 5, 0, 0, 200, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, nullptr));
  // The font first, then the texts.
  for (int id : {IDC_ABOUT_LEGAL, IDC_ABOUT_TRADEMARKS})
    SendDlgItemMessageA(hwnd_, id, WM_SETFONT, reinterpret_cast<WPARAM>(noticeFont_.Get()), TRUE);
  SetDlgItemTextA(hwnd_, IDC_ABOUT_MAKER, kMakerLines);
  SetDlgItemTextA(hwnd_, IDC_ABOUT_LEGAL, kLegalWarning);
  SetDlgItemTextA(hwnd_, IDC_ABOUT_TRADEMARKS, kTrademarkNotice);
  return true;
}

bool CAboutDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return true;
    case WM_SETCURSOR:
      if (!OnSetCursor(lParam)) break;
      result = TRUE;
      return true;
    case WM_LBUTTONDOWN:
      OnLButtonDown();
      break;  // and the default handling
    default:
      break;
  }
  return CDialog::OnMessage(message, wParam, lParam, result);
}

void CAboutDlg::OnPaint() {
  CPaintDC dc(hwnd_);
  if (!dc.GetSafeHdc()) return;
  SetBkMode(dc.GetSafeHdc(), TRANSPARENT);
  SetTextColor(dc.GetSafeHdc(), kLinkColour);
  struct Link {
    int id;
    const char* text;
  } links[] = {{IDC_ABOUT_WEBSITE_LINK, kMakerWebAddressShown}, {IDC_ABOUT_CONTACT_LINK, kSupportEmail}};
  for (const Link& link : links) {
    RECT rect{};
    if (ClientRect(hwnd_, link.id, rect)) DrawTextA(dc.GetSafeHdc(), link.text, -1, &rect, DT_CENTER | DT_SINGLELINE);
  }
}

bool CAboutDlg::OnSetCursor(LPARAM hitTest) {
  // The hand only over the two links.
  if (LOWORD(hitTest) != HTCLIENT || !(CursorOver(IDC_ABOUT_WEBSITE_LINK) || CursorOver(IDC_ABOUT_CONTACT_LINK)))
    return false;
  SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(kHandCursor)));
  return true;
}

void CAboutDlg::OnLButtonDown() {
  if (CursorOver(IDC_ABOUT_WEBSITE_LINK)) OpenWebPage(kMakerHomePage);
  else if (CursorOver(IDC_ABOUT_CONTACT_LINK)) OpenWebPage(kSupportPage);
}

bool CAboutDlg::CursorOver(int id) const {
  POINT cursor{};
  RECT rect{};
  return GetCursorPos(&cursor) && ScreenRect(hwnd_, id, rect) && PtInRect(&rect, cursor);
}

void ShowAboutBox(HWND owner) {
  CAboutDlg box(owner);
  box.DoModal();
}

}  // namespace orvix
