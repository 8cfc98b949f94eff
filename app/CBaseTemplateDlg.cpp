#include "app/CBaseTemplateDlg.h"

#include <mmsystem.h>

#include <cstdlib>

#include "app/win32/MainMenu.h"
#include "app/win32/TrayIcon.h"
#include "play/PlayFlags.h"
#include "res/resource.h"
#include "settings/LoadSettings.h"
#include "platform/ModulePath.h"
#include "settings/OptionValues.h"
#include "ui/framework/CPaintDC.h"
#include "ui/framework/CWinApp.h"
#include "ui/framework/CommandMap.h"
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
      controller_(desktop_, game_, engine_, *this) {
  icon_ = LoadIconA(ResourceInstance(), MAKEINTRESOURCEA(kWindowIconId));
}

CBaseTemplateDlg::~CBaseTemplateDlg() = default;

bool CBaseTemplateDlg::OnInitDialog() {
  CSkinDialog::OnInitDialog();
  SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
  // The display is a control of our own dialog template, so this holds; were it
  // missing, the dialog would run on without the miniature.
  (void)display_.SubclassDlgItem(kHintDisplayId, hwnd_);

  SmallIcons& icons = OptionsDialogIcons();
  icons.browse = static_cast<HICON>(
      LoadImageA(ResourceInstance(), MAKEINTRESOURCEA(kBrowseIconId), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
  icons.play = static_cast<HICON>(
      LoadImageA(ResourceInstance(), MAKEINTRESOURCEA(kPlayIconId), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));

  std::srand(static_cast<unsigned>(std::time(nullptr)));
  LoadSettings();
  ApplyTopmost();
  PlayStartupSound();

  // The play controller's flags and statistics panes; its search timer (104,
  // 500 ms) and clock delay timer (108, 60 s) first fire once this returns.
  controller_.Start();

  game_.SetOwnMainWindow(reinterpret_cast<WindowId>(hwnd_));
  FillTrayIconRecord(hwnd_);

  LayOutControls();
  ScaleForDisplay();

  // News ticker: items for everyone, this game, casino games and the game site;
  // nothing is started while Ctrl is held at start-up.
  tickerKeywords_ = {"ALL", "CORVANA", "CASINO", "POGO"};
  if (GetAsyncKeyState(VK_CONTROL) == 0) StartNewsTicker();
  return true;
}

void CBaseTemplateDlg::ApplyTopmost() {
  if (Options().AlwaysOnTop) {
    SetForegroundWindow(hwnd_);
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  } else {
    SetWindowPos(hwnd_, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
}

void CBaseTemplateDlg::PlayStartupSound() {
  const OptionValues& options = Options();
  if (!options.PlaySoundOnStart2 || options.SoundFile.empty()) return;
  const std::string path = MakeFullPath(GetModuleDirectory(), options.SoundFile);
  sndPlaySoundA(path.c_str(), SND_ASYNC);
}

void CBaseTemplateDlg::LayOutControls() {
  const RECT client = GetClientRect();
  const ControlPlace ticker = TickerPlaceholderPlace(client.right - client.left, client.bottom - client.top);
  ::MoveWindow(GetDlgItem(ticker.id), ticker.x, ticker.y, ticker.width, ticker.height, FALSE);
  for (const ControlPlace& button : ButtonPlaces())
    ::MoveWindow(GetDlgItem(button.id), button.x, button.y, button.width, button.height, TRUE);
}

void CBaseTemplateDlg::ScaleForDisplay() {
  int dpi = 96;
  if (HDC screen = GetDC(nullptr)) {
    dpi = DisplayDpi(GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
  }
  if (dpi <= 96) {
    KeepTemplateSize();
    return;
  }
  CBitmap skin;
  BITMAP info{};
  if (!skin.LoadBitmap(kSkinBitmapId) || !skin.GetBitmap(info)) return;
  const std::optional<Size> size = ScaledWindowSize(dpi, {info.bmWidth, info.bmHeight});
  if (!size) return;
  const ControlPlace panel = ScaledHintDisplayPlace();
  display_.MoveWindow(panel.x, panel.y, panel.width, panel.height, true);
  SetWindowPos(hwnd_, nullptr, 0, 0, size->width, size->height, SWP_NOMOVE | SWP_NOZORDER);
}

void CBaseTemplateDlg::KeepTemplateSize() {
  // Dialog units become pixels through the dialog font, and a system without
  // "MS Sans Serif" measures it differently: keep the pixels that the template
  // gives with that font, the skin's own size.
  const ControlPlace panel = TemplateHintDisplayPlace();
  const RECT shown = display_.GetWindowRect();
  if (shown.right - shown.left != panel.width || shown.bottom - shown.top != panel.height)
    display_.MoveWindow(panel.x, panel.y, panel.width, panel.height, true);
  const RECT client = GetClientRect();
  if (client.right - client.left == kSkinWidth && client.bottom - client.top == kSkinHeight) return;
  RECT outer{0, 0, kSkinWidth, kSkinHeight};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetStyle()), GetMenu(hwnd_) != nullptr,
                     static_cast<DWORD>(GetWindowLongPtrA(hwnd_, GWL_EXSTYLE)));
  SetWindowPos(hwnd_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
  // The layout of the controls follows the client area.
  LayOutControls();
}

void CBaseTemplateDlg::StartNewsTicker() {
  StatusBarTicker& ticker = ProgramTicker();
  ticker.Configure(reinterpret_cast<WindowId>(hwnd_), kTickerPlaceholderId, TickerTextAddress(), tickerKeywords_,
                   kTickerTextColour, kTickerBackgroundColour);
  // No thread means no news line: the placeholder stays as it is and play is
  // not affected, so there is nobody to tell.
  (void)ticker.Start();
}

bool CBaseTemplateDlg::OnCommand(int id, int notifyCode) {
  static constexpr CommandEntry<CBaseTemplateDlg> kCommands[] = {
      {1003, &CBaseTemplateDlg::OnAutoPlay},
      {1004, &CBaseTemplateDlg::OnShowHint},
      {1005, &CBaseTemplateDlg::OnPlayHint},
      {kCollapseId, &CBaseTemplateDlg::OnCollapse},
  };
  if (id == 1011) return true;  // the hidden TEST button does nothing
  if (DispatchCommand(this, kCommands, id)) return true;
  const HWND gameWindow = game_.HasGameWindow() ? reinterpret_cast<HWND>(game_.gameWindow) : nullptr;
  return HandleMenuCommand(hwnd_, id, gameWindow) || CSkinDialog::OnCommand(id, notifyCode);
}

bool CBaseTemplateDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_TIMER:
      OnTimer(wParam);
      return false;  // and the default processing
    case WM_SYSCOMMAND:
      OnSysCommandForTray(hwnd_, wParam);
      return false;  // the minimize itself is the default processing
    case kTrayCallbackMessage:
      result = OnTrayCallback(hwnd_, wParam, lParam);
      return true;
    case WM_CLOSE:
      RemoveTrayIcon();
      return CSkinDialog::OnMessage(message, wParam, lParam, result);
    case WM_QUERYDRAGICON:
      result = reinterpret_cast<LRESULT>(icon_);
      return true;
    default:
      if (message == TaskbarCreatedMessage()) {
        OnTaskbarCreated(hwnd_);
        return true;
      }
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

void CBaseTemplateDlg::OnCollapse() {
  RECT window = GetWindowRect();
  const int buttonIds[4] = {1003, 1004, 1005, 1006};
  RECT buttons[4]{};
  bool placed[4]{};  // a button that is missing is not moved
  for (int i = 0; i < 4; ++i) {
    HWND button = GetDlgItem(buttonIds[i]);
    placed[i] = button && ::GetWindowRect(button, &buttons[i]);
    if (placed[i]) MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&buttons[i]), 2);
  }
  collapseOffset_ = kCollapseStep;
  const int step = expanded_ ? -kCollapseStep : kCollapseStep;
  ::ShowWindow(GetDlgItem(kHintDisplayId), expanded_ ? SW_HIDE : SW_SHOW);
  for (int i = 0; i < 4; ++i) {
    if (!placed[i]) continue;
    const RECT& r = buttons[i];
    ::MoveWindow(GetDlgItem(buttonIds[i]), r.left, r.top + step, r.right - r.left, r.bottom - r.top, TRUE);
  }
  ::MoveWindow(hwnd_, window.left, window.top, window.right - window.left, window.bottom - window.top + step, TRUE);
  if (expanded_) {
    ::EnableWindow(GetDlgItem(1004), FALSE);
    ::SetWindowTextA(GetDlgItem(kCollapseId), "Expand");
  } else {
    ::EnableWindow(GetDlgItem(1004), CurrentPlayFlags().running ? FALSE : TRUE);
    ::SetWindowTextA(GetDlgItem(kCollapseId), "Collapse");
  }
  expanded_ = !expanded_;
  SetExpandLook(expanded_);
}

// --- play controller entry points ---

void CBaseTemplateDlg::OnTimer(UINT_PTR id) {
  if (controller_.OnTimer(static_cast<int>(id))) return;
  if (id == kMinimizeToTrayTimer) OnMinimizeToTrayTimer(hwnd_);
}

void CBaseTemplateDlg::OnAutoPlay() { controller_.OnAutoPlay(); }
void CBaseTemplateDlg::OnShowHint() { controller_.OnShowHint(); }
void CBaseTemplateDlg::OnPlayHint() { controller_.OnPlayHint(); }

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
