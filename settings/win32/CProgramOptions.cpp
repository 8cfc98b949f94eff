#include "settings/win32/CProgramOptions.h"

#include <commctrl.h>
#include <commdlg.h>
#include <mmsystem.h>

#include <iterator>

#include "res/resource.h"
#include "platform/ModulePath.h"
#include "settings/OptionValues.h"
#include "settings/CConfig.h"
#include "settings/SaveSettings.h"
#include "settings/UnsavedOptions.h"
#include "ui/framework/CommandMap.h"
#include "settings/win32/SmallIcons.h"

namespace orvix {

namespace {

// The icons the main window loaded; without a main window (a dialog on its
// own) the executable's shared copies, which the system keeps.
HICON ButtonIcon(HICON loaded, int id) {
  if (loaded) return loaded;
  return static_cast<HICON>(
      LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, LR_SHARED));
}

void FillList(HWND dialog, int id, const char* const* entries, std::size_t count) {
  SendDlgItemMessageA(dialog, id, CB_RESETCONTENT, 0, 0);
  for (std::size_t i = 0; i < count; ++i)
    SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entries[i]));
}

}  // namespace

CProgramOptions::CProgramOptions(HWND parent) : CDialog(IDD_PROGRAM_OPTIONS, parent) {
  // The slider's window class.
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
  InitCommonControlsEx(&classes);
}

CProgramOptions::~CProgramOptions() = default;

void CProgramOptions::DoDataExchange(CDataExchange& exchange) {
  exchange.Control(IDC_BET_LIST, betList_);
  exchange.Control(IDC_BROWSE_SOUND, browseButton_);
  exchange.Control(IDC_PLAY_SOUND, playButton_);
  exchange.Control(IDC_SPEED_SLIDER, speedSlider_);
  exchange.Control(IDC_PLAY_TIME, playTimeList_);
  exchange.Check(IDC_ALWAYS_ON_TOP, rules_.alwaysOnTop);
  exchange.Check(IDC_ALWAYS_HINT, rules_.alwaysHint);
  exchange.Check(IDC_MINIMIZE_TO_TRAY, rules_.minimizeToTray);
  exchange.Check(IDC_ALWAYS_PLAY_AGAIN, rules_.alwaysPlayAgain);
  exchange.Check(IDC_PLAY_SOUND_ON_STARTUP, rules_.playSoundOnStartup);
  exchange.Text(IDC_SOUND_FILE, rules_.soundFile);
}

bool CProgramOptions::OnInitDialog() {
  controls_.Attach(hwnd_);
  // The two lists' entries, in index order, as the template would give them.
  FillList(hwnd_, IDC_PLAY_TIME, kPlayTimeEntries, std::size(kPlayTimeEntries));
  FillList(hwnd_, IDC_BET_LIST, kBetEntries, std::size(kBetEntries));
  CDialog::OnInitDialog();  // binds the controls, shows the still empty fields
  SendMessageA(speedSlider_.GetSafeHwnd(), TBM_SETRANGE, FALSE, MAKELPARAM(kFastestPlaySpeed, kSlowestPlaySpeed));
  SendMessageA(speedSlider_.GetSafeHwnd(), TBM_SETTICFREQ, 1, 0);
  const SmallIcons& icons = OptionsDialogIcons();
  SendMessageA(browseButton_.GetSafeHwnd(), BM_SETIMAGE, IMAGE_ICON,
               reinterpret_cast<LPARAM>(ButtonIcon(icons.browse, IDI_BROWSE)));
  SendMessageA(playButton_.GetSafeHwnd(), BM_SETIMAGE, IMAGE_ICON,
               reinterpret_cast<LPARAM>(ButtonIcon(icons.play, IDI_PLAY)));
  rules_.FillFromOptions(Options());
  return true;
}

bool CProgramOptions::OnCommand(int id, int notifyCode) {
  static constexpr CommandEntry<CProgramOptions> kClicks[] = {
      {IDC_DEFAULT, &CProgramOptions::OnDefault},
      {IDC_PLAY_SOUND_ON_STARTUP, &CProgramOptions::OnPlaySoundOnStartup},
      {IDC_PLAY_SOUND, &CProgramOptions::OnPlaySound},
      {IDC_BROWSE_SOUND, &CProgramOptions::OnBrowseSound},
      {IDC_ALWAYS_PLAY_AGAIN, &CProgramOptions::OnAlwaysPlayAgain},
  };
  static constexpr CommandEntry<CProgramOptions> kSelectionChanges[] = {
      {IDC_PLAY_TIME, &CProgramOptions::OnPlayTimeChanged},
      {IDC_BET_LIST, &CProgramOptions::OnBetListChanged},
  };
  if (id == IDOK || id == IDCANCEL) return CDialog::OnCommand(id, notifyCode);
  if (notifyCode == BN_CLICKED && DispatchCommand(this, kClicks, id)) return true;
  if (notifyCode == CBN_SELCHANGE && DispatchCommand(this, kSelectionChanges, id)) return true;
  return CDialog::OnCommand(id, notifyCode);
}

bool CProgramOptions::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // The slider moved (while dragging too): the caption follows, then the
  // default handling.
  if (message == WM_HSCROLL) rules_.OnSpeedScrolled();
  return CDialog::OnMessage(message, wParam, lParam, result);
}

void CProgramOptions::OnOK() {
  const OptionsDialogControls chosen = rules_.ControlsToSave();
  const ProfileWriteFailure failure = SaveSettings(chosen);
  if (failure != ProfileWriteFailure::None) {
    // Said once, here, where the user has just asked for it: the game path never shows a message.
    unsaved_ = chosen;
    const std::string text = UnsavedOptionsMessage(CConfig().Path(), failure);
    MessageBoxA(hwnd_, text.c_str(), kUnsavedOptionsTitle, MB_OK | MB_ICONWARNING);
  }
  CDialog::OnOK();
}

void CProgramOptions::OnDefault() { rules_.OnDefault(); }
void CProgramOptions::OnPlaySoundOnStartup() { rules_.OnPlaySoundOnStartup(); }
void CProgramOptions::OnAlwaysPlayAgain() { rules_.OnAlwaysPlayAgain(); }
void CProgramOptions::OnPlayTimeChanged() { rules_.OnPlayTimeChanged(); }
void CProgramOptions::OnBetListChanged() { rules_.OnBetListChanged(); }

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
