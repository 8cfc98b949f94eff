// Where the front end keeps Tessor.ini, how it is made when missing, and what
// the options are when it cannot be made or read.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/linux/SettingsLocation.h"
#include "settings/OptionValues.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/ScratchDirectory.h"

using namespace orvix;
using namespace orvix::linuxapp;
using namespace orvix::testing;

namespace {

// The file as the options dialog's first OK writes it with the default values.
constexpr const char* kDefaultFile =
    "[SPEED]\nPlaySpeed:=7\n[GENERAL]\nAlwaysHint:=1\nMinimizeToTray:=0\nAlwaysOnTop:=1\n"
    "[AUTO-PLAY]\nAlwaysPlayAgain:=1\nPlayTime:=6\nEditValue:=0\nBetMax:=1\n"
    "[SOUND]\nPlaySoundOnStart2:=0\nSoundFile:=Tessor.wav\n";

// Every option away from its default, so that a load that leaves them shows.
void SpoilOptions() {
  OptionValues& o = Options();
  o.PlaySpeed = 2;
  o.AlwaysHint = false;
  o.MinimizeToTray = true;
  o.AlwaysOnTop = false;
  o.AlwaysPlayAgain = false;
  o.PlayTime = 9;
  o.EditValue = 3;
  o.BetMax = false;
  o.PlaySoundOnStart2 = true;
  o.SoundFile = "other.wav";
}

void ExpectDefaultOptions() {
  const OptionValues& o = Options();
  EXPECT_EQ(o.PlaySpeed, 7);
  EXPECT_TRUE(o.AlwaysHint);
  EXPECT_FALSE(o.MinimizeToTray);
  EXPECT_TRUE(o.AlwaysOnTop);
  EXPECT_TRUE(o.AlwaysPlayAgain);
  EXPECT_EQ(o.PlayTime, 6);
  EXPECT_EQ(o.EditValue, 0);
  EXPECT_TRUE(o.BetMax);
  EXPECT_FALSE(o.PlaySoundOnStart2);
  EXPECT_EQ(o.SoundFile, "Tessor.wav");
}

TEST(SettingsLocation, XdgConfigHomeFirstThenTheHomeFolder) {
  struct Row {
    const char* xdg;
    const char* home;
    std::string folder;
  };
  const Row table[] = {
      {"/cfg", "/home/ann", "/cfg/orvix"},
      {nullptr, "/home/ann", "/home/ann/.config/orvix"},
      {"", "/home/ann", "/home/ann/.config/orvix"},
      // A relative $XDG_CONFIG_HOME is not to be used.
      {"cfg", "/home/ann", "/home/ann/.config/orvix"},
      {"/cfg", nullptr, "/cfg/orvix"},
      {nullptr, nullptr, ""},
      {nullptr, "relative", ""},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(std::string(row.xdg ? row.xdg : "(unset)") + " " + (row.home ? row.home : "(unset)"));
    EXPECT_EQ(ConfigFolder(row.xdg, row.home), row.folder);
  }
}

TEST(SettingsLocation, TheTemplatesFolderIsBesideTheSettings) {
  EXPECT_EQ(TemplatesFolder("/home/ann/.config/orvix"), "/home/ann/.config/orvix/templates/");
  // No folder: none where a file could be found.
  EXPECT_FALSE(std::filesystem::exists(TemplatesFolder("") + "998.bmp"));
}

TEST(SettingsLocation, AMissingFileIsMadeWithTheDefaultsFolderAndAll) {
  ScopedOptions guard;
  ScratchDirectory scratch;
  const std::string folder = scratch.File("deep/orvix");
  const SettingsFile file = PrepareSettingsFile(folder);
  EXPECT_EQ(file.path, folder + "/Tessor.ini");
  EXPECT_TRUE(file.created);
  EXPECT_EQ(file.problem, "");
  // Line ends as the shared profile writer makes them (the Windows program's file format).
  std::string text = ReadBytes(file.path);
  std::erase(text, '\r');
  EXPECT_EQ(text, kDefaultFile);
  SpoilOptions();
  LoadOptions(file);
  ExpectDefaultOptions();
}

TEST(SettingsLocation, AnExistingFileIsReadAndLeftAsItIs) {
  ScopedOptions guard;
  ScratchDirectory scratch;
  const std::string text = "; mine\n[speed]\nplayspeed:=3\n[AUTO-PLAY]\nBetMax:=0\nEditValue:=4\n";
  WriteBytes(scratch.File("Tessor.ini"), text);
  const SettingsFile file = PrepareSettingsFile(scratch.Path().string());
  EXPECT_FALSE(file.created);
  EXPECT_EQ(file.problem, "");
  LoadOptions(file);
  EXPECT_EQ(Options().PlaySpeed, 3);
  EXPECT_FALSE(Options().BetMax);
  EXPECT_EQ(Options().EditValue, 4);
  EXPECT_TRUE(Options().AlwaysHint);
  EXPECT_EQ(ReadBytes(file.path), text);
}

TEST(SettingsLocation, WhatCannotBeMadeOrReadGivesTheDefaults) {
  ScopedOptions guard;
  ScratchDirectory scratch;
  // A file where the folder should be: nothing can be made in it.
  WriteBytes(scratch.File("blocked"), "not a folder");
  // A folder where the file should be: it cannot be read.
  std::filesystem::create_directories(scratch.File("odd/Tessor.ini"));
  struct Row {
    std::string folder;
    std::string problem;
  };
  const Row table[] = {
      {scratch.File("blocked"), "cannot create " + scratch.File("blocked") + "/Tessor.ini"},
      {scratch.File("odd"), "cannot read " + scratch.File("odd") + "/Tessor.ini"},
      {"", "neither $XDG_CONFIG_HOME nor $HOME names a folder for Tessor.ini"},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.folder);
    const SettingsFile file = PrepareSettingsFile(row.folder);
    EXPECT_FALSE(file.created);
    EXPECT_EQ(file.problem, row.problem);
    SpoilOptions();
    LoadOptions(file);
    ExpectDefaultOptions();
  }
  EXPECT_EQ(ReadBytes(scratch.File("blocked")), "not a folder");
}

}  // namespace
