// Loading the option values from the settings file and saving the options
// dialog's controls to it.
#include <gtest/gtest.h>

#include <string>

#include "settings/CConfig.h"
#include "settings/LoadSettings.h"
#include "settings/OptionValues.h"
#include "settings/SaveSettings.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/ScratchDirectory.h"

using namespace orvix;
using orvix::testing::ReadBytes;
using orvix::testing::ScopedOptions;
using orvix::testing::ScratchDirectory;
using orvix::testing::WriteBytes;

namespace {

// Loads `text` (nullptr: no file at all) and returns the option values.
OptionValues LoadFrom(const char* text) {
  ScratchDirectory dir;
  const std::string path = dir.File("Tessor.ini");
  if (text) WriteBytes(path, text);
  Options() = OptionValues{};
  LoadSettings(CConfig(path));
  return Options();
}

const char* const kDefaultFile =
    "[SPEED]\r\nPlaySpeed:=7\r\n"
    "[GENERAL]\r\nAlwaysHint:=1\r\nMinimizeToTray:=0\r\nAlwaysOnTop:=1\r\n"
    "[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=6\r\nEditValue:=0\r\nBetMax:=1\r\n"
    "[SOUND]\r\nPlaySoundOnStart2:=0\r\nSoundFile:=Tessor.wav\r\n";

void ExpectDefaults(const OptionValues& o, const std::string& what) {
  EXPECT_EQ(o.PlaySpeed, 7) << what;
  EXPECT_TRUE(o.AlwaysHint) << what;
  EXPECT_FALSE(o.MinimizeToTray) << what;
  EXPECT_TRUE(o.AlwaysOnTop) << what;
  EXPECT_TRUE(o.AlwaysPlayAgain) << what;
  EXPECT_EQ(o.PlayTime, 6) << what;
  EXPECT_EQ(o.EditValue, 0) << what;
  EXPECT_TRUE(o.BetMax) << what;
  EXPECT_FALSE(o.PlaySoundOnStart2) << what;
  EXPECT_EQ(o.SoundFile, "Tessor.wav") << what;
}

}  // namespace

TEST(LoadSettings, BadOrMissingFilesGiveTheDefaults) {
  ScopedOptions saved;
  struct Case {
    const char* what;
    const char* text;
  } cases[] = {
      {"no file", nullptr},
      {"empty file", ""},
      {"other sections only", "[OTHER]\r\nPlaySpeed:=3\r\n"},
      {"keys without their colon", "[SPEED]\r\nPlaySpeed=3\r\n[GENERAL]\r\nAlwaysHint=0\r\n[SOUND]\r\nSoundFile=x\r\n"},
      {"keys without an equals sign", "[SPEED]\r\nPlaySpeed:\r\n[SOUND]\r\nSoundFile:\r\n"},
      {"garbage lines", "\x01\x02\xFF garbage\r\n]]]][[[\r\n=\r\n==\r\n[\r\n\x1A\x1A\r\n"},
      {"keys before any section", "PlaySpeed:=3\r\nSoundFile:=x.wav\r\n"},
      {"empty values of the integers", "[SPEED]\r\nPlaySpeed:=\r\n[AUTO-PLAY]\r\nPlayTime:=\r\nBetMax:=  \r\n"},
      {"the default file", kDefaultFile},
  };
  for (const Case& c : cases) ExpectDefaults(LoadFrom(c.text), c.what);
}

TEST(LoadSettings, ChecksAndRulesRepairTheValuesInMemoryOnly) {
  ScopedOptions saved;
  struct Case {
    const char* text;
    std::int32_t playSpeed, editValue, playTime;
    bool alwaysPlayAgain;
  } cases[] = {
      {"[SPEED]\r\nPlaySpeed:=0\r\n", 7, 0, 6, true},
      {"[SPEED]\r\nPlaySpeed:=11\r\n", 7, 0, 6, true},
      {"[SPEED]\r\nPlaySpeed:=10\r\n", 10, 0, 6, true},
      {"[SPEED]\r\nPlaySpeed:=1\r\n", 1, 0, 6, true},
      {"[SPEED]\r\nPlaySpeed:=-2147483648\r\n", 7, 0, 6, true},
      {"[SPEED]\r\nplayspeed:=3\r\n", 3, 0, 6, true},
      {"[SPEED]\r\nPlaySpeed:=5 (slow)\r\n", 5, 0, 6, true},
      {"[SPEED]\r\nPlaySpeed:=slow\r\n", 7, 0, 6, true},
      {"[AUTO-PLAY]\r\nEditValue:=7\r\n", 7, 0, 6, true},
      {"[AUTO-PLAY]\r\nEditValue:=-1\r\n", 7, 0, 6, true},
      {"[AUTO-PLAY]\r\nEditValue:=6\r\n", 7, 6, 6, true},
      {"[AUTO-PLAY]\r\nPlayTime:=2\r\nAlwaysPlayAgain:=0\r\n", 7, 0, 2, true},
      {"[AUTO-PLAY]\r\nPlayTime:=6\r\nAlwaysPlayAgain:=0\r\n", 7, 0, 6, false},
      {"[AUTO-PLAY]\r\nPlayTime:=-1\r\nAlwaysPlayAgain:=0\r\n", 7, 0, -1, true},
      {"[AUTO-PLAY]\r\nPlayTime:=9\r\nAlwaysPlayAgain:=0\r\n", 7, 0, 9, false},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    const std::string path = dir.File("Tessor.ini");
    WriteBytes(path, c.text);
    LoadSettings(CConfig(path));
    EXPECT_EQ(Options().PlaySpeed, c.playSpeed) << c.text;
    EXPECT_EQ(Options().EditValue, c.editValue) << c.text;
    EXPECT_EQ(Options().PlayTime, c.playTime) << c.text;
    EXPECT_EQ(Options().AlwaysPlayAgain, c.alwaysPlayAgain) << c.text;
    EXPECT_EQ(ReadBytes(path), c.text) << "nothing is written back";
  }
}

TEST(LoadSettings, BooleansAreTrueWhenNotZeroAndTheSoundFileIsTakenAsItIs) {
  ScopedOptions saved;
  const OptionValues o = LoadFrom(
      "[GENERAL]\r\nAlwaysHint:=0\r\nMinimizeToTray:=-1\r\nAlwaysOnTop:=0\r\n"
      "[AUTO-PLAY]\r\nBetMax:=5\r\n[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=\r\n");
  EXPECT_FALSE(o.AlwaysHint);
  EXPECT_TRUE(o.MinimizeToTray);
  EXPECT_FALSE(o.AlwaysOnTop);
  EXPECT_TRUE(o.BetMax);
  EXPECT_TRUE(o.PlaySoundOnStart2);
  EXPECT_EQ(o.SoundFile, "") << "present but empty is not the default";

  EXPECT_EQ(LoadFrom("[SOUND]\r\nSoundFile:=\\\\snd\\Ding Dong.wav\r\n").SoundFile, "\\\\snd\\Ding Dong.wav");
  EXPECT_EQ(LoadFrom("[SOUND]\r\nSoundFile:=Tessor.wav").SoundFile, "Tessor.wav") << "no final line break";
  const std::string longName(40000, 'x');
  EXPECT_EQ(LoadFrom(("[SOUND]\r\nSoundFile:=" + longName + "\r\n").c_str()).SoundFile, longName.substr(0, 32766));
}

TEST(SaveSettings, WritesAllTenKeysInTheirOrderToANewFile) {
  ScratchDirectory dir;
  CConfig config(dir.File("Tessor.ini"));
  EXPECT_EQ(SaveSettings(OptionsDialogControls{}, config), ProfileWriteFailure::None);
  EXPECT_EQ(ReadBytes(config.Path()), kDefaultFile);
}

TEST(SaveSettings, WritesTheControlsStateOverTheOldValues) {
  ScopedOptions saved;
  ScratchDirectory dir;
  const std::string path = dir.File("Tessor.ini");
  WriteBytes(path, "; mine\r\n[AUTO-PLAY]\r\nBetMax:=5\r\nPlayTime:=3\r\n[OTHER]\r\nKeep=me\r\n");
  OptionsDialogControls controls;
  controls.speedPosition = 10;
  controls.alwaysHint = false;
  controls.minimizeToTray = true;
  controls.alwaysOnTop = false;
  controls.alwaysPlayAgain = false;
  controls.playTimeSelection = -1;
  controls.betSelection = -1;
  controls.betMaxChecked = true;
  controls.playSoundOnStart = true;
  controls.soundFile = "D:\\Sounds\\go.wav";
  CConfig config(path);
  EXPECT_EQ(SaveSettings(controls, config), ProfileWriteFailure::None);
  EXPECT_EQ(ReadBytes(path),
            "; mine\r\n[AUTO-PLAY]\r\nBetMax:=1\r\nPlayTime:=-1\r\nAlwaysPlayAgain:=0\r\nEditValue:=-1\r\n"
            "[OTHER]\r\nKeep=me\r\n[SPEED]\r\nPlaySpeed:=10\r\n[GENERAL]\r\nAlwaysHint:=0\r\nMinimizeToTray:=1\r\n"
            "AlwaysOnTop:=0\r\n[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=D:\\Sounds\\go.wav\r\n");

  // Read back: -1 for the play time is a limit, so playing again is on.
  LoadSettings(config);
  EXPECT_EQ(Options().PlaySpeed, 10);
  EXPECT_EQ(Options().PlayTime, -1);
  EXPECT_TRUE(Options().AlwaysPlayAgain);
  EXPECT_EQ(Options().EditValue, 0);
  EXPECT_EQ(Options().SoundFile, "D:\\Sounds\\go.wav");
}

TEST(SaveSettings, AFileThatCannotBeWrittenIsLeftAsItWasAndTheFirstRefusalSaysWhy) {
  ScratchDirectory dir;
  const std::string path = dir.File("Tessor.ini");
  // "[SPEED]\r\nPlaySpeed:=3\r\n" in UTF-16, as Notepad saves "Unicode".
  std::string wide = "\xFF\xFE";
  for (char c : std::string("[SPEED]\r\nPlaySpeed:=3\r\n")) wide += std::string{c, '\0'};
  WriteBytes(path, wide);
  CConfig config(path);
  EXPECT_EQ(SaveSettings(OptionsDialogControls{}, config), ProfileWriteFailure::Utf16);
  EXPECT_EQ(ReadBytes(path), wide);
}

TEST(HoldUnsavedOptions, TheChoiceHoldsWithTheChecksOfReading) {
  ScopedOptions saved;
  OptionsDialogControls controls;
  controls.speedPosition = 0;        // out of range: 7
  controls.alwaysHint = false;
  controls.minimizeToTray = true;
  controls.alwaysOnTop = false;
  controls.alwaysPlayAgain = false;  // with a play-time limit: on
  controls.playTimeSelection = 2;
  controls.betSelection = -1;        // no selection: 0
  controls.betMaxChecked = false;
  controls.playSoundOnStart = true;
  controls.soundFile = "snd\\go.wav";
  HoldUnsavedOptions(controls);
  EXPECT_EQ(Options().PlaySpeed, 7);
  EXPECT_FALSE(Options().AlwaysHint);
  EXPECT_TRUE(Options().MinimizeToTray);
  EXPECT_FALSE(Options().AlwaysOnTop);
  EXPECT_TRUE(Options().AlwaysPlayAgain);
  EXPECT_EQ(Options().PlayTime, 2);
  EXPECT_EQ(Options().EditValue, 0);
  EXPECT_FALSE(Options().BetMax);
  EXPECT_TRUE(Options().PlaySoundOnStart2);
  EXPECT_EQ(Options().SoundFile, "snd\\go.wav");
}
