#include "app/CBaseTemplateDlg.h"

#include <mmsystem.h>

#include <cstdlib>

#include "play/PlayFlags.h"
#include "settings/LoadSettings.h"
#include "settings/ModulePath.h"
#include "settings/OptionValues.h"
#include "ui/framework/CPaintDC.h"
#include "ui/framework/CWinApp.h"
#include "ui/framework/CommandMap.h"
#include "ui/win32/SmallIcons.h"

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
constexpr UINT kSearchPeriodMs = 500;
constexpr UINT kSearchAfterHintMs = 2000;
constexpr UINT kClockDelayMs = 60000;
}  // namespace

CBaseTemplateDlg::CBaseTemplateDlg(HWND parent)
    : CSkinDialog(kMainDialogId, kSkinBitmapId, parent), screen_(desktop_, templates_) {
  icon_ = LoadIconA(ResourceInstance(), MAKEINTRESOURCEA(kWindowIconId));
}

CBaseTemplateDlg::~CBaseTemplateDlg() = default;

bool CBaseTemplateDlg::OnInitDialog() {
  CSkinDialog::OnInitDialog();
  SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
  display_.SubclassDlgItem(kHintDisplayId, hwnd_);

  SmallIcons& icons = OptionsDialogIcons();
  icons.browse = static_cast<HICON>(
      LoadImageA(ResourceInstance(), MAKEINTRESOURCEA(kBrowseIconId), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
  icons.play = static_cast<HICON>(
      LoadImageA(ResourceInstance(), MAKEINTRESOURCEA(kPlayIconId), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));

  std::srand(static_cast<unsigned>(std::time(nullptr)));
  LoadSettings();
  ApplyTopmost();
  PlayStartupSound();

  PlayFlags& flags = CurrentPlayFlags();
  flags.clock = false;
  flags.sequenceDone = true;
  flags.idle = true;
  SetPaneText(2, "Spins: 0", true);
  SetPaneText(3, "Best: 0", true);

  screen_.SetOwnMainWindow(reinterpret_cast<WindowId>(hwnd_));
  // The tray icon record is filled here (tray icon and menus).

  LayOutControls();
  ScaleForDisplay();

  // News ticker: items for everyone, this game, casino games and the game site;
  // nothing is started while Ctrl is held at start-up.
  tickerKeywords_ = {"ALL", "CORVANA", "CASINO", "POGO"};
  if (GetAsyncKeyState(VK_CONTROL) == 0) StartNewsTicker();

  StartTimer(kSearchTimer, kSearchPeriodMs);
  StartTimer(kClockDelayTimer, kClockDelayMs);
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
  // The news ticker is configured here, over placeholder 1010 (kTickerPlaceholderId),
  // with tickerKeywords_, and its thread started.
  (void)kTickerPlaceholderId;
}

void CBaseTemplateDlg::StartTimer(UINT_PTR id, UINT delayMs) { SetTimer(hwnd_, id, delayMs, nullptr); }

bool CBaseTemplateDlg::OnCommand(int id, int notifyCode) {
  static constexpr CommandEntry<CBaseTemplateDlg> kCommands[] = {
      {1003, &CBaseTemplateDlg::OnAutoPlay},
      {1004, &CBaseTemplateDlg::OnShowHint},
      {1005, &CBaseTemplateDlg::OnPlayHint},
      {kCollapseId, &CBaseTemplateDlg::OnCollapse},
  };
  if (id == 1011) return true;  // the hidden TEST button does nothing
  return DispatchCommand(this, kCommands, id) || CSkinDialog::OnCommand(id, notifyCode);
}

bool CBaseTemplateDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_TIMER:
      OnTimer(wParam);
      return false;  // and the default processing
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

void CBaseTemplateDlg::OnCollapse() {
  RECT window = GetWindowRect();
  const int buttonIds[4] = {1003, 1004, 1005, 1006};
  RECT buttons[4];
  for (int i = 0; i < 4; ++i) {
    HWND button = GetDlgItem(buttonIds[i]);
    ::GetWindowRect(button, &buttons[i]);
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&buttons[i]), 2);
  }
  collapseOffset_ = kCollapseStep;
  const int step = expanded_ ? -kCollapseStep : kCollapseStep;
  ::ShowWindow(GetDlgItem(kHintDisplayId), expanded_ ? SW_HIDE : SW_SHOW);
  for (int i = 0; i < 4; ++i) {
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
  switch (id) {
    case kSearchTimer:
      KillTimer(hwnd_, kSearchTimer);
      SearchStep();
      StartTimer(kSearchTimer, kSearchPeriodMs);
      break;
    case kClockDelayTimer:
      KillTimer(hwnd_, kClockDelayTimer);
      CurrentPlayFlags().clock = true;
      break;
    default:
      break;
  }
}

void CBaseTemplateDlg::OnAutoPlay() {}

void CBaseTemplateDlg::OnShowHint() {
  KillTimer(hwnd_, kSearchTimer);
  const std::string state = screen_.ReadState();
  display_.SetState(state);
  if (screen_.IsLocated()) {
    const std::optional<PressList> presses = engine_.Decide(state);
    if (presses) display_.MarkNextPress(*presses);
  }
  StartTimer(kSearchTimer, kSearchAfterHintMs);
}

void CBaseTemplateDlg::OnPlayHint() {}

void CBaseTemplateDlg::SearchStep() {
  const std::string state = screen_.ReadState();
  if (!screen_.IsLocated() && display_.Picture().State() != kNotLocatedState) display_.SetState(kNotLocatedState);
  if (!screen_.HasGameWindow()) {
    SetPaneText(0, "Game Not Found", true);
  } else if (!screen_.IsLocated()) {
    SetPaneText(0, screen_.IsZoomResetPending() ? "searching for game area" : "Searching for game area", true);
  } else {
    display_.SetState(state);
    if (Options().AlwaysHint) {
      const std::optional<PressList> presses = engine_.Decide(state);
      if (presses) display_.MarkNextPress(*presses);
    }
    SetPaneText(0, "Monitoring game...", true);
  }
}

}  // namespace orvix
