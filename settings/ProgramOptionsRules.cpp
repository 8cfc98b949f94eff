#include "settings/ProgramOptionsRules.h"

#include <cstdio>

#include "res/resource.h"
#include "platform/ModulePath.h"
#include "settings/SettingsKeys.h"

namespace orvix {

std::string SpeedCaption(int position) {
  char text[64];
  std::snprintf(text, sizeof text, "Play Speed        %d  ", position);
  return text;
}

void ProgramOptionsRules::DoDataExchange(bool saveAndValidate) {
  struct Check {
    int id;
    bool& field;
  } checks[] = {{IDC_ALWAYS_ON_TOP, alwaysOnTop},
                {IDC_ALWAYS_HINT, alwaysHint},
                {IDC_MINIMIZE_TO_TRAY, minimizeToTray},
                {IDC_ALWAYS_PLAY_AGAIN, alwaysPlayAgain},
                {IDC_PLAY_SOUND_ON_STARTUP, playSoundOnStartup}};
  for (Check& check : checks) {
    if (saveAndValidate) check.field = controls_.IsChecked(check.id);
    else controls_.SetChecked(check.id, check.field);
  }
  if (saveAndValidate) soundFile = controls_.Text(IDC_SOUND_FILE);
  else controls_.SetText(IDC_SOUND_FILE, soundFile);
}

void ProgramOptionsRules::FillFromOptions(OptionValues& options) {
  alwaysHint = options.AlwaysHint;
  minimizeToTray = options.MinimizeToTray;
  alwaysOnTop = options.AlwaysOnTop;
  alwaysPlayAgain = options.AlwaysPlayAgain;
  controls_.Select(IDC_PLAY_TIME, options.PlayTime);
  playSoundOnStartup = options.PlaySoundOnStart2;
  soundFile = options.SoundFile;
  controls_.SetChecked(IDC_BET_MAX, options.BetMax);
  controls_.SetChecked(IDC_BET_VALUE, !options.BetMax);
  options.PlaySpeed = ValidPlaySpeed(options.PlaySpeed);
  controls_.SetPosition(IDC_SPEED_SLIDER, options.PlaySpeed);
  controls_.SetText(IDC_SPEED_GROUP, SpeedCaption(controls_.Position(IDC_SPEED_SLIDER)));
  controls_.Select(IDC_BET_LIST, options.EditValue);
  DoDataExchange(false);
  OnPlaySoundOnStartup();
  OnAlwaysPlayAgain();
}

void ProgramOptionsRules::OnPlaySoundOnStartup() {
  DoDataExchange(true);
  for (int id : {IDC_SOUND_FILE, IDC_PLAY_SOUND, IDC_BROWSE_SOUND}) controls_.Enable(id, playSoundOnStartup);
}

void ProgramOptionsRules::OnAlwaysPlayAgain() {
  const bool before = alwaysPlayAgain;
  DoDataExchange(true);
  controls_.Enable(IDC_PLAY_TIME, alwaysPlayAgain);
  // A play-time limit is never left chosen without playing again.
  if (before && !alwaysPlayAgain) controls_.Select(IDC_PLAY_TIME, kPlayTimeNeverStop);
}

void ProgramOptionsRules::OnPlayTimeChanged() {
  DoDataExchange(true);
  alwaysPlayAgain = true;
  DoDataExchange(false);
}

void ProgramOptionsRules::OnBetListChanged() {
  controls_.SetChecked(IDC_BET_VALUE, true);
  controls_.SetChecked(IDC_BET_MAX, false);
}

void ProgramOptionsRules::OnSpeedScrolled() {
  controls_.SetText(IDC_SPEED_GROUP, SpeedCaption(controls_.Position(IDC_SPEED_SLIDER)));
}

std::optional<std::string> ProgramOptionsRules::SoundToPlay(const std::string& moduleDirectory, PathRule fullPath) {
  DoDataExchange(true);
  if (soundFile.empty()) return std::nullopt;
  return fullPath(moduleDirectory, soundFile);
}

void ProgramOptionsRules::OnSoundChosen(const std::string& fullPath) {
  soundFile = fullPath;
  controls_.SetText(IDC_SOUND_FILE, fullPath);
}

void ProgramOptionsRules::OnDefault() {
  controls_.SetChecked(IDC_BET_MAX, kDefaultBetMax);
  controls_.SetChecked(IDC_BET_VALUE, !kDefaultBetMax);
  controls_.Select(IDC_PLAY_TIME, kDefaultPlayTime);
  alwaysHint = kDefaultAlwaysHint;
  minimizeToTray = kDefaultMinimizeToTray;
  alwaysOnTop = kDefaultAlwaysOnTop;
  alwaysPlayAgain = kDefaultAlwaysPlayAgain;
  playSoundOnStartup = kDefaultPlaySoundOnStart2;
  soundFile = kDefaultSoundFile;
  controls_.SetPosition(IDC_SPEED_SLIDER, kDefaultPlaySpeed);
  controls_.Select(IDC_BET_LIST, kDefaultEditValue);
  OnSpeedScrolled();
  DoDataExchange(false);
  OnPlaySoundOnStartup();
  OnAlwaysPlayAgain();
}

OptionsDialogControls ProgramOptionsRules::ControlsToSave() {
  DoDataExchange(true);
  OptionsDialogControls saved;
  saved.speedPosition = controls_.Position(IDC_SPEED_SLIDER);
  saved.alwaysHint = alwaysHint;
  saved.minimizeToTray = minimizeToTray;
  saved.alwaysOnTop = alwaysOnTop;
  saved.alwaysPlayAgain = alwaysPlayAgain;
  saved.playTimeSelection = controls_.Selection(IDC_PLAY_TIME);
  saved.betSelection = controls_.Selection(IDC_BET_LIST);
  saved.betMaxChecked = controls_.IsChecked(IDC_BET_MAX);
  saved.playSoundOnStart = playSoundOnStartup;
  saved.soundFile = soundFile;
  return saved;
}

}  // namespace orvix
