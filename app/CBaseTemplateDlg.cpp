#include "app/CBaseTemplateDlg.h"

#include <mmsystem.h>

#include <cstdlib>

#include "app/win32/DialogDpiScaling.h"
#include "app/win32/AboutBox.h"
#include "app/win32/MainMenu.h"
#include "app/win32/OptionsCommand.h"
#include "kestrel/Kestrel.h"
#include "app/win32/TrayIcon.h"
#include "play/PlayFlags.h"
#include "res/resource.h"
#include "settings/LoadSettings.h"
#include "platform/ModulePath.h"
#include "settings/OptionValues.h"
#include "ui/framework/CPaintDC.h"
#include "ui/framework/CWinApp.h"
#include "ticker/StatusBarTicker.h"
#include "ticker/TickerDefaults.h"
#include "settings/win32/SmallIcons.h"

namespace orvix {

namespace {
constexpr int kMainDialogId = 102;
constexpr int kSkinBitmapId = 156;
constexpr int kWindowIconId = 128;
constexpr int kPlayIconId = 133;
constexpr int kBrowseIconId = 134;
constexpr int kHintDisplayId = 1009;
constexpr int kTickerPlaceholderId = 1010;
constexpr int kCollapseId = 1006;
constexpr int kAutoPlayId = 1003;
}  // namespace

CBaseTemplateDlg::CBaseTemplateDlg(HWND parent)
    : CSkinDialog(kMainDialogId, kSkinBitmapId, parent),
      userTemplates_(templates_, UserTemplatesFolder()),
      game_(desktop_, userTemplates_),
      controller_(desktop_, game_, engine_, *this),
      core_(*this, controller_, game_) {
  icon_ = LoadIconA(ResourceInstance(), MAKEINTRESOURCEA(kWindowIconId));
}

CBaseTemplateDlg::~CBaseTemplateDlg() = default;

bool CBaseTemplateDlg::OnInitDialog() {
  CSkinDialog::OnInitDialog();
  core_.Initialize();
  return true;
}

void CBaseTemplateDlg::SetWindowIcons() {
  SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
}

void CBaseTemplateDlg::BindHintDisplay() {
  // The display is a control of our own dialog template, so this holds.
  (void)display_.SubclassDlgItem(kHintDisplayId, hwnd_);
}

void CBaseTemplateDlg::LoadOptionsDialogIcons() {
  SmallIcons& icons = OptionsDialogIcons();
  icons.browse = static_cast<HICON>(
      LoadImageA(ResourceInstance(), MAKEINTRESOURCEA(kBrowseIconId), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
  icons.play = static_cast<HICON>(
      LoadImageA(ResourceInstance(), MAKEINTRESOURCEA(kPlayIconId), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
}

void CBaseTemplateDlg::LoadSettings() { orvix::LoadSettings(); }

void CBaseTemplateDlg::BringToFront() { SetForegroundWindow(hwnd_); }

void CBaseTemplateDlg::ApplyTopmost(bool alwaysOnTop) { Win32OptionsCommand(hwnd_).ApplyTopmost(alwaysOnTop); }

bool CBaseTemplateDlg::RunOptionsDialog(std::optional<OptionsDialogControls>& unsaved) {
  return Win32OptionsCommand(hwnd_).RunOptionsDialog(unsaved);
}

std::string CBaseTemplateDlg::SoundFolder() { return GetModuleDirectory(); }

void CBaseTemplateDlg::PlaySoundFile(const std::string& path) { sndPlaySoundA(path.c_str(), SND_ASYNC); }

void CBaseTemplateDlg::RecordOwnWindow() { game_.SetOwnMainWindow(reinterpret_cast<WindowId>(hwnd_)); }

void CBaseTemplateDlg::FillTrayIconRecord() { orvix::FillTrayIconRecord(hwnd_); }

void CBaseTemplateDlg::LayOutForDisplay() {
  // The controls at their pixel places, scaled for the display; the system's
  // own rescaling of dialogs is kept out of the way, so a move to a monitor of
  // another scale lays the window out the same way again (WM_DPICHANGED).
  KeepSystemDialogScalingAway(hwnd_);
  ApplyLayout(LayoutForDisplay(ScreenDpi(), ClientSize(), SkinBitmapSize()), std::nullopt);
}

bool CBaseTemplateDlg::ControlKeyDown() { return GetAsyncKeyState(VK_CONTROL) != 0; }

int CBaseTemplateDlg::ScreenDpi() {
  int dpi = 96;
  if (HDC screen = GetDC(nullptr)) {
    dpi = DisplayDpi(GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
  }
  return dpi;
}

std::optional<Size> CBaseTemplateDlg::SkinBitmapSize() {
  CBitmap skin;
  BITMAP info{};
  if (!skin.LoadBitmap(kSkinBitmapId) || !skin.GetBitmap(info)) return std::nullopt;
  return Size{info.bmWidth, info.bmHeight};
}

Size CBaseTemplateDlg::ClientSize() const {
  const RECT client = GetClientRect();
  return {client.right - client.left, client.bottom - client.top};
}

void CBaseTemplateDlg::ApplyLayout(const DisplayLayout& layout, std::optional<Point> windowPosition) {
  const ControlPlace& ticker = layout.tickerPlaceholder;
  ::MoveWindow(GetDlgItem(ticker.id), ticker.x, ticker.y, ticker.width, ticker.height, FALSE);
  for (const ControlPlace& button : layout.buttons)
    ::MoveWindow(GetDlgItem(button.id), button.x, button.y, button.width, button.height, TRUE);
  if (const std::optional<ControlPlace>& panel = layout.hintDisplay) {
    const RECT shown = display_.GetWindowRect();
    RECT wanted{panel->x, panel->y, panel->x + panel->width, panel->y + panel->height};
    MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&wanted), 2);
    if (!EqualRect(&shown, &wanted)) display_.MoveWindow(panel->x, panel->y, panel->width, panel->height, true);
  }
  const RECT window = GetWindowRect();
  Size outer{window.right - window.left, window.bottom - window.top};
  if (layout.windowSize) {
    outer = *layout.windowSize;
  } else if (layout.clientSize) {
    // Dialog units become pixels through the dialog font, and a system without
    // "MS Sans Serif" measures it differently: the client area takes the skin's
    // own size, with the frame the window has now around it.
    const Size client = ClientSize();
    outer = {layout.clientSize->width + outer.width - client.width,
             layout.clientSize->height + outer.height - client.height};
  }
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (!windowPosition) flags |= SWP_NOMOVE;
  const Point at = windowPosition.value_or(Point{});
  SetWindowPos(hwnd_, nullptr, at.x, at.y, outer.width, outer.height, flags);
}

void CBaseTemplateDlg::OnDpiChanged(WPARAM dpis, const RECT* suggested) {
  const int dpi = DisplayDpi(LOWORD(dpis), HIWORD(dpis));
  std::optional<WindowRect> rect;
  if (suggested) rect = WindowRect{suggested->left, suggested->top, suggested->right, suggested->bottom};
  const DpiChangeLayout change = LayoutForDpiChange(dpi, rect ? &*rect : nullptr, ClientSize(), SkinBitmapSize());
  ApplyLayout(change.layout, change.windowPosition);
}

void CBaseTemplateDlg::StartNewsTicker(const std::vector<std::string>& keywords) {
  StatusBarTicker& ticker = ProgramTicker();
  ticker.Configure(reinterpret_cast<WindowId>(hwnd_), kTickerPlaceholderId, TickerTextAddress(), keywords,
                   kTickerTextColour, kTickerBackgroundColour);
  // No thread means no news line: the placeholder stays as it is and play is
  // not affected, so there is nobody to tell.
  (void)ticker.Start();
}

void CBaseTemplateDlg::OpenWebPage(const std::string& address) { orvix::OpenWebPage(address.c_str()); }
void CBaseTemplateDlg::RequestAFeature() { ::RequestAFeature(); }
void CBaseTemplateDlg::Forum() { ::Forum(); }
void CBaseTemplateDlg::HelpFile() { ::HelpFile(); }
void CBaseTemplateDlg::BugReport(const char* sourceTag, WindowId gameWindow) {
  ::BugReport(sourceTag, reinterpret_cast<HWND>(gameWindow));
}
void CBaseTemplateDlg::ShowAboutBox() { orvix::ShowAboutBox(hwnd_); }
void CBaseTemplateDlg::RestoreFromTray() { OnTrayRestore(hwnd_); }
// As the application's exit command: the main window is asked to close.
void CBaseTemplateDlg::Close() { PostMessageA(hwnd_, WM_CLOSE, 0, 0); }
void CBaseTemplateDlg::MinimizeToTrayNow() { OnMinimizeToTrayTimer(hwnd_); }

bool CBaseTemplateDlg::OnCommand(int id, int notifyCode) {
  return core_.OnCommand(id) || CSkinDialog::OnCommand(id, notifyCode);
}

bool CBaseTemplateDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // The tray's part comes first: the icon's callback, minimize, and WM_CLOSE,
  // which leaves no icon behind.
  if (OnTrayMessage(hwnd_, message, wParam, lParam, result)) return true;
  switch (message) {
    case WM_TIMER:
      OnTimer(wParam);
      return false;  // and the default processing
    case WM_DPICHANGED:
      OnDpiChanged(wParam, reinterpret_cast<const RECT*>(lParam));
      result = 0;
      return true;
    case WM_QUERYDRAGICON:
      result = reinterpret_cast<LRESULT>(icon_);
      return true;
    default:
      return CSkinDialog::OnMessage(message, wParam, lParam, result);
  }
}

void CBaseTemplateDlg::OnPaint() {
  if (!IsIconic(hwnd_)) {
    CSkinDialog::OnPaint();
    return;
  }
  CPaintDC dc(hwnd_);
  if (!dc.GetSafeHdc()) return;
  SendMessageA(hwnd_, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  const RECT client = GetClientRect();
  const int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
  const int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
  DrawIcon(dc.GetSafeHdc(), x, y, icon_);
}

void CBaseTemplateDlg::CollapseControls(bool collapse, int step) {
  RECT window = GetWindowRect();
  const int buttonIds[4] = {1003, 1004, 1005, 1006};
  const int dy = collapse ? -step : step;
  ::ShowWindow(GetDlgItem(kHintDisplayId), collapse ? SW_HIDE : SW_SHOW);
  for (int id : buttonIds) {
    HWND button = GetDlgItem(id);
    RECT r{};
    if (!button || !::GetWindowRect(button, &r)) continue;  // a button that is missing is not moved
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&r), 2);
    ::MoveWindow(button, r.left, r.top + dy, r.right - r.left, r.bottom - r.top, TRUE);
  }
  ::MoveWindow(hwnd_, window.left, window.top, window.right - window.left, window.bottom - window.top + dy, TRUE);
}

void CBaseTemplateDlg::EnableShowHint(bool enabled) { ::EnableWindow(GetDlgItem(1004), enabled ? TRUE : FALSE); }

void CBaseTemplateDlg::SetCollapseCaption(const char* caption) { ::SetWindowTextA(GetDlgItem(kCollapseId), caption); }

void CBaseTemplateDlg::SetExpanded(bool expanded, int offset) {
  collapseOffset_ = offset;
  expanded_ = expanded;
  SetExpandLook(expanded_);
}

// --- play controller entry points ---

void CBaseTemplateDlg::OnTimer(UINT_PTR id) { (void)core_.OnTimer(static_cast<int>(id)); }

void CBaseTemplateDlg::OnAutoPlay() { (void)core_.OnCommand(kAutoPlayId); }
void CBaseTemplateDlg::OnShowHint() { (void)core_.OnCommand(1004); }
void CBaseTemplateDlg::OnPlayHint() { (void)core_.OnCommand(1005); }

void CBaseTemplateDlg::SetTimer(int id, std::uint32_t ms) { ::SetTimer(hwnd_, static_cast<UINT_PTR>(id), ms, nullptr); }
void CBaseTemplateDlg::KillTimer(int id) { ::KillTimer(hwnd_, static_cast<UINT_PTR>(id)); }
void CBaseTemplateDlg::SetPaneText(int pane, const std::string& text) {
  // The controller writes only panes 0 to 3; a pane out of range would change nothing.
  if (pane >= 0) (void)CSkinDialog::SetPaneText(static_cast<unsigned>(pane), text.c_str(), true);
}
void CBaseTemplateDlg::SetAutoPlayLook(bool running) { CSkinDialog::SetAutoPlayLook(running); }
void CBaseTemplateDlg::ShowState(const std::string& state) { display_.SetState(state); }
void CBaseTemplateDlg::MarkNextPress(const PressList& presses) { display_.MarkNextPress(presses); }
WindowId CBaseTemplateDlg::AutoPlayButton() { return reinterpret_cast<WindowId>(GetDlgItem(kAutoPlayId)); }

}  // namespace orvix
