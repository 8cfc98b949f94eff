#include "settings/win32/CProgramOptions.h"

#include <commctrl.h>
#include <commdlg.h>
#include <mmsystem.h>

#include "res/resource.h"
#include "settings/ModulePath.h"
#include "settings/OptionValues.h"
#include "settings/SaveSettings.h"

namespace orvix {

namespace {

// Shared icons of the executable: the system keeps them, nothing to release.
HANDLE SmallIcon(int id) {
  return LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, LR_SHARED);
}

void FillList(HWND dialog, int id, const char* const* entries, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entries[i]));
}

}  // namespace

CProgramOptions::CProgramOptions(HWND parent) : parent_(parent) {}

CProgramOptions::~CProgramOptions() = default;

INT_PTR CProgramOptions::DoModal() {
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
  InitCommonControlsEx(&classes);
  HWND owner = parent_ ? parent_ : GetActiveWindow();
  return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_PROGRAM_OPTIONS), owner, DialogProc,
                         reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CProgramOptions::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<CProgramOptions*>(lParam);
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    self->dialog_ = dialog;
    self->controls_.Attach(dialog);
    return self->OnInitDialog();
  }
  auto* self = reinterpret_cast<CProgramOptions*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (!self) return FALSE;
  switch (message) {
    case WM_COMMAND:
      self->OnCommand(LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_HSCROLL:
      self->rules_.OnSpeedScrolled();
      return FALSE;
    default:
      return FALSE;
  }
}

BOOL CProgramOptions::OnInitDialog() {
  // The two lists' entries, in index order.
  FillList(dialog_, IDC_PLAY_TIME, kPlayTimeEntries, std::size(kPlayTimeEntries));
  FillList(dialog_, IDC_BET_LIST, kBetEntries, std::size(kBetEntries));
  rules_.DoDataExchange(false);
  SendDlgItemMessageA(dialog_, IDC_SPEED_SLIDER, TBM_SETRANGE, FALSE, MAKELPARAM(1, 10));
  SendDlgItemMessageA(dialog_, IDC_SPEED_SLIDER, TBM_SETTICFREQ, 1, 0);
  SendDlgItemMessageA(dialog_, IDC_BROWSE_SOUND, BM_SETIMAGE, IMAGE_ICON,
                      reinterpret_cast<LPARAM>(SmallIcon(IDI_BROWSE)));
  SendDlgItemMessageA(dialog_, IDC_PLAY_SOUND, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(SmallIcon(IDI_PLAY)));
  rules_.FillFromOptions(Options());
  return TRUE;
}

void CProgramOptions::OnCommand(int id, int code) {
  switch (id) {
    case IDOK:
      OnOK();
      return;
    case IDCANCEL:
      EndDialog(dialog_, IDCANCEL);
      return;
    case IDC_DEFAULT:
      if (code == BN_CLICKED) rules_.OnDefault();
      return;
    case IDC_PLAY_SOUND_ON_STARTUP:
      if (code == BN_CLICKED) rules_.OnPlaySoundOnStartup();
      return;
    case IDC_ALWAYS_PLAY_AGAIN:
      if (code == BN_CLICKED) rules_.OnAlwaysPlayAgain();
      return;
    case IDC_PLAY_SOUND:
      if (code == BN_CLICKED) OnPlaySound();
      return;
    case IDC_BROWSE_SOUND:
      if (code == BN_CLICKED) OnBrowseSound();
      return;
    case IDC_PLAY_TIME:
      if (code == CBN_SELCHANGE) rules_.OnPlayTimeChanged();
      return;
    case IDC_BET_LIST:
      if (code == CBN_SELCHANGE) rules_.OnBetListChanged();
      return;
    default:
      return;
  }
}

void CProgramOptions::OnOK() {
  SaveSettings(rules_.ControlsToSave());
  rules_.DoDataExchange(true);
  EndDialog(dialog_, IDOK);
}

void CProgramOptions::OnPlaySound() {
  if (const std::optional<std::string> file = rules_.SoundToPlay(GetModuleDirectory()))
    sndPlaySoundA(file->c_str(), SND_ASYNC);
}

void CProgramOptions::OnBrowseSound() {
  char file[MAX_PATH] = "*.wav";
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.lpstrFile = file;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrDefExt = "wav";
  dialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  if (GetOpenFileNameA(&dialog)) rules_.OnSoundChosen(file);
}

}  // namespace orvix
