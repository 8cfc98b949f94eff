// The options dialog's rules on controls in memory: what it shows, what each
// handler does to the controls and their enabling, and what OK writes.
#include "settings/ProgramOptionsRules.h"

#include <gtest/gtest.h>

#include "res/resource.h"
#include "settings/CConfig.h"
#include "settings/RoomsPages.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/FakeDialogControls.h"

using namespace orvix;
using orvix::testing::FakeDialogControls;
using orvix::testing::ReadBytes;
using orvix::testing::ScratchDirectory;

namespace {

// The option values a missing settings file loads.
OptionValues LoadedDefaults() {
  OptionValues v;
  v.PlaySpeed = 7;
  v.AlwaysHint = true;
  v.MinimizeToTray = false;
  v.AlwaysOnTop = true;
  v.AlwaysPlayAgain = true;
  v.PlayTime = 6;
  v.EditValue = 0;
  v.BetMax = true;
  v.PlaySoundOnStart2 = false;
  v.SoundFile = "Tessor.wav";
  return v;
}

struct Dialog {
  FakeDialogControls controls;
  ProgramOptionsRules rules{controls};
  bool SoundControlsEnabled(bool expected) const {
    return controls.IsEnabled(IDC_SOUND_FILE) == expected && controls.IsEnabled(IDC_PLAY_SOUND) == expected &&
           controls.IsEnabled(IDC_BROWSE_SOUND) == expected;
  }
};

// A user's click on a check box toggles it before the handler runs.
void Click(Dialog& d, int id) { d.controls.checked[id] = !d.controls.IsChecked(id); }

}  // namespace

TEST(SpeedCaption, HasEightBlanksBeforeTheNumberAndTwoAfter) {
  EXPECT_EQ(SpeedCaption(7), "Play Speed        7  ");
  EXPECT_EQ(SpeedCaption(10), "Play Speed        10  ");
  EXPECT_EQ(SpeedCaption(1), "Play Speed        1  ");
}

TEST(ProgramOptions, ShowsTheOptionValuesAndEnablesByThem) {
  struct Case {
    const char* what;
    OptionValues options;
  };
  OptionValues custom;
  custom.PlaySpeed = 3;
  custom.AlwaysHint = false;
  custom.MinimizeToTray = true;
  custom.AlwaysOnTop = false;
  custom.AlwaysPlayAgain = false;
  custom.PlayTime = 6;
  custom.EditValue = 4;
  custom.BetMax = false;
  custom.PlaySoundOnStart2 = true;
  custom.SoundFile = "snd\\ding.wav";
  const Case cases[] = {{"defaults", LoadedDefaults()}, {"all changed", custom}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dialog d;
    OptionValues options = c.options;
    d.rules.FillFromOptions(options);
    EXPECT_EQ(d.controls.IsChecked(IDC_ALWAYS_HINT), c.options.AlwaysHint);
    EXPECT_EQ(d.controls.IsChecked(IDC_MINIMIZE_TO_TRAY), c.options.MinimizeToTray);
    EXPECT_EQ(d.controls.IsChecked(IDC_ALWAYS_ON_TOP), c.options.AlwaysOnTop);
    EXPECT_EQ(d.controls.IsChecked(IDC_ALWAYS_PLAY_AGAIN), c.options.AlwaysPlayAgain);
    EXPECT_EQ(d.controls.IsChecked(IDC_PLAY_SOUND_ON_STARTUP), c.options.PlaySoundOnStart2);
    EXPECT_EQ(d.controls.Text(IDC_SOUND_FILE), c.options.SoundFile);
    EXPECT_EQ(d.controls.Selection(IDC_PLAY_TIME), c.options.PlayTime);
    EXPECT_EQ(d.controls.Selection(IDC_BET_LIST), c.options.EditValue);
    EXPECT_EQ(d.controls.IsChecked(IDC_BET_MAX), c.options.BetMax);
    EXPECT_EQ(d.controls.IsChecked(IDC_BET_VALUE), !c.options.BetMax);
    EXPECT_EQ(d.controls.Position(IDC_SPEED_SLIDER), c.options.PlaySpeed);
    EXPECT_EQ(d.controls.Text(IDC_SPEED_GROUP), SpeedCaption(c.options.PlaySpeed));
    EXPECT_TRUE(d.SoundControlsEnabled(c.options.PlaySoundOnStart2));
    EXPECT_EQ(d.controls.IsEnabled(IDC_PLAY_TIME), c.options.AlwaysPlayAgain);
  }
}

TEST(ProgramOptions, AnOutOfRangeSpeedIsRepairedInTheOptionValuesAtOnce) {
  struct Case {
    int speed;
    int shown;
  } cases[] = {{0, 7}, {11, 7}, {-3, 7}, {1, 1}, {10, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    Dialog d;
    OptionValues options = LoadedDefaults();
    options.PlaySpeed = c.speed;
    d.rules.FillFromOptions(options);
    EXPECT_EQ(options.PlaySpeed, c.shown);
    EXPECT_EQ(d.controls.Position(IDC_SPEED_SLIDER), c.shown);
    EXPECT_EQ(d.controls.Text(IDC_SPEED_GROUP), SpeedCaption(c.shown));
  }
  Dialog d;
  OptionValues options = LoadedDefaults();
  options.PlaySpeed = 0;
  d.rules.FillFromOptions(options);
  EXPECT_EQ(d.controls.Text(IDC_SPEED_GROUP), "Play Speed        7  ");
}

TEST(ProgramOptions, APlayTimeOrBetOutsideTheListsShowsNoSelection) {
  Dialog d;
  OptionValues options = LoadedDefaults();
  options.PlayTime = 9;
  options.EditValue = -1;
  d.rules.FillFromOptions(options);
  EXPECT_EQ(d.controls.Selection(IDC_PLAY_TIME), -1);
  EXPECT_EQ(d.controls.Selection(IDC_BET_LIST), -1);
  const OptionsDialogControls saved = d.rules.ControlsToSave();
  EXPECT_EQ(saved.playTimeSelection, -1);
  EXPECT_EQ(saved.betSelection, -1);
}

TEST(ProgramOptions, ClearingAlwaysPlayAgainChoosesNeverStopAndDisablesTheList) {
  Dialog d;
  OptionValues options = LoadedDefaults();
  options.PlayTime = 1;  // "2 hour"
  d.rules.FillFromOptions(options);
  ASSERT_TRUE(d.controls.IsEnabled(IDC_PLAY_TIME));

  Click(d, IDC_ALWAYS_PLAY_AGAIN);
  d.rules.OnAlwaysPlayAgain();
  EXPECT_EQ(d.controls.Selection(IDC_PLAY_TIME), 6);
  EXPECT_FALSE(d.controls.IsEnabled(IDC_PLAY_TIME));

  Click(d, IDC_ALWAYS_PLAY_AGAIN);
  d.rules.OnAlwaysPlayAgain();
  EXPECT_EQ(d.controls.Selection(IDC_PLAY_TIME), 6);
  EXPECT_TRUE(d.controls.IsEnabled(IDC_PLAY_TIME));
}

TEST(ProgramOptions, ChoosingAPlayTimeTicksAlwaysPlayAgain) {
  Dialog d;
  OptionValues options = LoadedDefaults();
  options.AlwaysPlayAgain = false;
  d.rules.FillFromOptions(options);
  d.controls.Select(IDC_PLAY_TIME, 2);
  d.rules.OnPlayTimeChanged();
  EXPECT_TRUE(d.controls.IsChecked(IDC_ALWAYS_PLAY_AGAIN));
  EXPECT_EQ(d.controls.Selection(IDC_PLAY_TIME), 2);
  EXPECT_TRUE(d.rules.ControlsToSave().alwaysPlayAgain);
}

TEST(ProgramOptions, ChoosingABetTicksBetValueInsteadOfBetMax) {
  Dialog d;
  OptionValues options = LoadedDefaults();
  d.rules.FillFromOptions(options);
  ASSERT_TRUE(d.controls.IsChecked(IDC_BET_MAX));
  d.controls.Select(IDC_BET_LIST, 3);
  d.rules.OnBetListChanged();
  EXPECT_TRUE(d.controls.IsChecked(IDC_BET_VALUE));
  EXPECT_FALSE(d.controls.IsChecked(IDC_BET_MAX));
  const OptionsDialogControls saved = d.rules.ControlsToSave();
  EXPECT_FALSE(saved.betMaxChecked);
  EXPECT_EQ(saved.betSelection, 3);
}

TEST(ProgramOptions, PlaySoundOnStartupEnablesTheSoundFieldAndBothButtons) {
  Dialog d;
  OptionValues options = LoadedDefaults();
  options.PlaySoundOnStart2 = true;
  d.rules.FillFromOptions(options);
  ASSERT_TRUE(d.SoundControlsEnabled(true));
  Click(d, IDC_PLAY_SOUND_ON_STARTUP);
  d.rules.OnPlaySoundOnStartup();
  EXPECT_TRUE(d.SoundControlsEnabled(false));
  Click(d, IDC_PLAY_SOUND_ON_STARTUP);
  d.rules.OnPlaySoundOnStartup();
  EXPECT_TRUE(d.SoundControlsEnabled(true));
}

TEST(ProgramOptions, TheSliderSetsTheCaption) {
  Dialog d;
  OptionValues options = LoadedDefaults();
  d.rules.FillFromOptions(options);
  d.controls.SetPosition(IDC_SPEED_SLIDER, 2);
  d.rules.OnSpeedScrolled();
  EXPECT_EQ(d.controls.Text(IDC_SPEED_GROUP), "Play Speed        2  ");
}

TEST(ProgramOptions, ThePlayButtonPlaysTheTypedFileFromTheExecutablesDirectory) {
  struct Case {
    const char* typed;
    std::optional<std::string> played;
  } cases[] = {{"Tessor.wav", "C:\\Games\\Orvix\\Tessor.wav"},
               {"snd\\a.wav", "C:\\Games\\Orvix\\snd\\a.wav"},
               {"D:\\a.wav", "D:\\a.wav"},
               {"", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Dialog d;
    OptionValues options = LoadedDefaults();
    d.rules.FillFromOptions(options);
    d.controls.SetText(IDC_SOUND_FILE, c.typed);
    EXPECT_EQ(d.rules.SoundToPlay("C:\\Games\\Orvix"), c.played);
  }
}

TEST(ProgramOptions, AChosenSoundFileIsShownAndSaved) {
  Dialog d;
  OptionValues options = LoadedDefaults();
  d.rules.FillFromOptions(options);
  d.rules.OnSoundChosen("C:\\Media\\chime.wav");
  EXPECT_EQ(d.controls.Text(IDC_SOUND_FILE), "C:\\Media\\chime.wav");
  EXPECT_EQ(d.rules.ControlsToSave().soundFile, "C:\\Media\\chime.wav");
}

TEST(ProgramOptions, DefaultShowsTheDefaultsAndChangesNoOptionValue) {
  Dialog d;
  OptionValues options;
  options.PlaySpeed = 2;
  options.AlwaysHint = false;
  options.MinimizeToTray = true;
  options.AlwaysOnTop = false;
  options.AlwaysPlayAgain = true;
  options.PlayTime = 3;
  options.EditValue = 5;
  options.BetMax = false;
  options.PlaySoundOnStart2 = true;
  options.SoundFile = "x.wav";
  const OptionValues before = options;
  d.rules.FillFromOptions(options);
  d.rules.OnDefault();

  EXPECT_TRUE(d.controls.IsChecked(IDC_BET_MAX));
  EXPECT_FALSE(d.controls.IsChecked(IDC_BET_VALUE));
  EXPECT_EQ(d.controls.Selection(IDC_PLAY_TIME), 6);
  EXPECT_EQ(d.controls.Selection(IDC_BET_LIST), 0);
  EXPECT_EQ(d.controls.Position(IDC_SPEED_SLIDER), 7);
  EXPECT_EQ(d.controls.Text(IDC_SPEED_GROUP), "Play Speed        7  ");
  EXPECT_EQ(d.controls.Text(IDC_SOUND_FILE), "Tessor.wav");
  EXPECT_TRUE(d.SoundControlsEnabled(false));
  EXPECT_TRUE(d.controls.IsEnabled(IDC_PLAY_TIME));
  EXPECT_EQ(options.PlaySpeed, before.PlaySpeed);
  EXPECT_EQ(options.SoundFile, before.SoundFile);
  EXPECT_EQ(options.PlayTime, before.PlayTime);
}

TEST(ProgramOptions, DefaultThenOkWritesTheDefaultFile) {
  ScratchDirectory dir;
  CConfig config(dir.File("Tessor.ini"));
  Dialog d;
  OptionValues options;  // nothing loaded: all zero
  options.SoundFile = "other.wav";
  d.rules.FillFromOptions(options);
  d.rules.OnDefault();
  EXPECT_EQ(SaveSettings(d.rules.ControlsToSave(), config), ProfileWriteFailure::None);
  EXPECT_EQ(ReadBytes(config.Path()),
            "[SPEED]\r\nPlaySpeed:=7\r\n[GENERAL]\r\nAlwaysHint:=1\r\nMinimizeToTray:=0\r\nAlwaysOnTop:=1\r\n"
            "[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=6\r\nEditValue:=0\r\nBetMax:=1\r\n"
            "[SOUND]\r\nPlaySoundOnStart2:=0\r\nSoundFile:=Tessor.wav\r\n");
}

TEST(RoomsPages, EachRoomOpensItsCommunityTab) {
  struct Case {
    int command;
    const char* address;
  } cases[] = {{32778, "https://www.pogo.com/games/corvana?tab=topics"},
               {32779, "https://www.pogo.com/games/corvana?tab=teens"},
               {32782, "https://www.pogo.com/games/corvana?tab=20s"},
               {32783, "https://www.pogo.com/games/corvana?tab=30s"},
               {32784, "https://www.pogo.com/games/corvana?tab=40s"},
               {32785, "https://www.pogo.com/games/corvana?tab=50"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(RoomsPageAddress(c.command), c.address);
  }
  EXPECT_EQ(RoomsPageAddress(32780), std::nullopt);
  EXPECT_EQ(RoomsPageAddress(32771), std::nullopt);
}
