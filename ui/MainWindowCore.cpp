#include "ui/MainWindowCore.h"

#include <cstdlib>
#include <ctime>

#include "play/PlayFlags.h"
#include "platform/ModulePath.h"
#include "res/resource.h"
#include "settings/OptionValues.h"
#include "settings/RoomsPages.h"
#include "ui/SkinLayout.h"

namespace orvix {

void MainWindowCore::Initialize() {
  view_.SetWindowIcons();
  // Were the display missing, the window would run on without the miniature.
  view_.BindHintDisplay();
  view_.LoadOptionsDialogIcons();

  // The "Random" bet draws from it.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  view_.LoadSettings();
  if (Options().AlwaysOnTop) view_.BringToFront();
  view_.ApplyTopmost(Options().AlwaysOnTop);
  PlayStartupSound();

  // The play controller's flags and statistics panes; its search timer (104,
  // 500 ms) and clock delay timer (108, 60 s) first fire once this returns.
  controller_.Start();

  view_.RecordOwnWindow();
  view_.FillTrayIconRecord();
  view_.LayOutForDisplay();

  // Items for everyone, this game, casino games and the game site; nothing is
  // started while Ctrl is held at start-up.
  tickerKeywords_ = {"ALL", "CORVANA", "CASINO", "POGO"};
  if (!view_.ControlKeyDown()) view_.StartNewsTicker(tickerKeywords_);
}

void MainWindowCore::PlayStartupSound() {
  const OptionValues& options = Options();
  if (!options.PlaySoundOnStart2 || options.SoundFile.empty()) return;
  view_.PlaySoundFile(MakeNativeFullPath(view_.SoundFolder(), options.SoundFile));
}

bool MainWindowCore::OnCommand(int id) {
  if (const std::optional<std::string> page = RoomsPageAddress(id)) {
    view_.OpenWebPage(*page);
    return true;
  }
  switch (id) {
    case IDC_AUTOPLAY: controller_.OnAutoPlay(); return true;
    case IDC_SHOW_HINT: controller_.OnShowHint(); return true;
    case IDC_PLAY_HINT: controller_.OnPlayHint(); return true;
    case IDC_COLLAPSE: Collapse(); return true;
    case IDC_TEST: return true;  // the hidden TEST button does nothing
    case ID_OPTIONS_PROGRAMOPTIONS:
    case ID_TRAY_OPTIONS: RunOptionsCommand(view_); return true;
    case ID_OPTIONS_REQUESTAFEATURE: view_.RequestAFeature(); return true;
    case ID_HELP_ABOUT: view_.ShowAboutBox(); return true;
    case ID_HELP_WEBSITE: view_.Forum(); return true;
    case ID_HELP_INSTRUCTIONS: view_.HelpFile(); return true;
    case ID_HELP_SUBMITBUGREPORT:
      view_.BugReport("hlpmenu", game_.HasGameWindow() ? game_.gameWindow : WindowId{});
      return true;
    case ID_TRAY_RESTORE: view_.RestoreFromTray(); return true;
    // As the application's exit command: the main window is asked to close.
    case ID_APP_EXIT: view_.Close(); return true;
    default: return false;
  }
}

bool MainWindowCore::OnTimer(int id) {
  if (controller_.OnTimer(id)) return true;
  if (id != kMinimizeToTrayTimerId) return false;
  view_.MinimizeToTrayNow();
  return true;
}

void MainWindowCore::Collapse() {
  const bool expanded = view_.IsExpanded();
  view_.CollapseControls(expanded, kCollapseStep);
  if (expanded) {
    view_.EnableShowHint(false);
    view_.SetCollapseCaption("Expand");
  } else {
    view_.EnableShowHint(!CurrentPlayFlags().running);
    view_.SetCollapseCaption("Collapse");
  }
  view_.SetExpanded(!expanded, kCollapseStep);
}


}  // namespace orvix
