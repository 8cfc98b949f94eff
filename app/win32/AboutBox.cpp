#include "app/win32/AboutBox.h"

#include "app/win32/MainMenu.h"
#include "platform/win32/GdiHandles.h"
#include "res/resource.h"
#include "settings/WebAddresses.h"

namespace orvix {

const char* const kLegalWarning =
    "Warning: this program is protected by copyright law. Copying or distributing it, in whole or in part, "
    "without permission is unlawful and may lead to civil and criminal penalties and to prosecution.";
const char* const kTrademarkNotice =
    "Pogo is a registered trademark of Electronic Arts Inc. Yahoo! is a registered trademark of Yahoo Inc. "
    "Facebook is a registered trademark of Meta Platforms, Inc. MSN and MSN Zone are registered trademarks of "
    "Microsoft Corporation. These and any other marks named here are used for identification only; the makers "
    "of Corvana Orvix are not affiliated with any of their owners.";

namespace {

constexpr COLORREF kLinkColour = 0xFF0000;  // blue in 0x00BBGGRR

struct AboutState {
  win32::Font noticeFont;
};

// The screen rectangle of a control.
bool ScreenRect(HWND dialog, int id, RECT& rect) {
  HWND item = GetDlgItem(dialog, id);
  return item && GetWindowRect(item, &rect);
}

bool CursorOver(HWND dialog, int id) {
  POINT cursor{};
  RECT rect{};
  return GetCursorPos(&cursor) && ScreenRect(dialog, id, rect) && PtInRect(&rect, cursor);
}

// The control's rectangle in the dialog's client coordinates.
bool ClientRect(HWND dialog, int id, RECT& rect) {
  if (!ScreenRect(dialog, id, rect)) return false;
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return true;
}

void PaintLinks(HWND dialog) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(dialog, &paint);
  if (dc) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kLinkColour);
    struct Link {
      int id;
      const char* text;
    } links[] = {{IDC_ABOUT_WEBSITE_LINK, kMakerWebAddressShown}, {IDC_ABOUT_CONTACT_LINK, kSupportEmail}};
    for (const Link& link : links) {
      RECT rect{};
      if (ClientRect(dialog, link.id, rect)) DrawTextA(dc, link.text, -1, &rect, DT_CENTER | DT_SINGLELINE);
    }
  }
  EndPaint(dialog, &paint);
}

void OnInit(HWND dialog, AboutState& state) {
  state.noticeFont.Reset(
      CreateFontA(11, 5, 0, 0, 200, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, nullptr));
  for (int id : {IDC_ABOUT_LEGAL, IDC_ABOUT_TRADEMARKS})
    SendDlgItemMessageA(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(state.noticeFont.Get()), TRUE);
  SetDlgItemTextA(dialog, IDC_ABOUT_LEGAL, kLegalWarning);
  SetDlgItemTextA(dialog, IDC_ABOUT_TRADEMARKS, kTrademarkNotice);
}

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<AboutState*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      OnInit(dialog, *reinterpret_cast<AboutState*>(lParam));
      return TRUE;
    case WM_PAINT:
      PaintLinks(dialog);
      return TRUE;
    case WM_SETCURSOR:
      // The hand only over the two links.
      if (LOWORD(lParam) == HTCLIENT &&
          (CursorOver(dialog, IDC_ABOUT_WEBSITE_LINK) || CursorOver(dialog, IDC_ABOUT_CONTACT_LINK))) {
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32649)));  // IDC_HAND
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      return FALSE;
    case WM_LBUTTONDOWN:
      if (CursorOver(dialog, IDC_ABOUT_WEBSITE_LINK)) OpenWebPage(kMakerHomePage);
      else if (CursorOver(dialog, IDC_ABOUT_CONTACT_LINK)) OpenWebPage(kSupportPage);
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    default:
      (void)state;
      return FALSE;
  }
}

}  // namespace

void ShowAboutBox(HWND owner) {
  AboutState state;  // the notices' font lives as long as the box
  DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ABOUTBOX), owner, AboutProc,
                  reinterpret_cast<LPARAM>(&state));
}

}  // namespace orvix
