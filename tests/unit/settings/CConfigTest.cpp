#include "settings/CConfig.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/ScratchDirectory.h"

using namespace orvix;
using orvix::testing::ReadBytes;
using orvix::testing::ScratchDirectory;
using orvix::testing::WriteBytes;

TEST(CConfig, ReadsIntegersAndTextsWithTheProfileRules) {
  ScratchDirectory dir;
  const std::string path = dir.File("Tessor.ini");
  WriteBytes(path, "[speed]\r\nplayspeed:=3\r\nPlaySpeed=9\r\nEmpty:=\r\nLead:=12 ms\r\nWord:=fast\r\nNeg:=-4\r\n"
                   "[SOUND]\r\nSoundFile:=  snd\\ding.wav  \r\nNone:=\r\n");
  const CConfig config(path);
  struct Case {
    const char* section;
    const char* key;
    std::int32_t expected;
  } numbers[] = {
      {"SPEED", "PlaySpeed:", 3},  // names match without regard to case
      {"SPEED", "Missing:", 42},   {"SPEED", "Empty:", 42}, {"SPEED", "Lead:", 12},
      {"SPEED", "Word:", 0},       {"SPEED", "Neg:", -4},   {"NOSECTION", "PlaySpeed:", 42},
  };
  for (const Case& c : numbers) EXPECT_EQ(config.GetInt(c.section, c.key, 42), c.expected) << c.key;

  EXPECT_EQ(config.GetString("SOUND", "SoundFile:", "Tessor.wav"), "snd\\ding.wav");
  EXPECT_EQ(config.GetString("SOUND", "None:", "Tessor.wav"), "");
  EXPECT_EQ(config.GetString("SOUND", "Other:", "Tessor.wav"), "Tessor.wav");
  EXPECT_EQ(CConfig(dir.File("absent.ini")).GetString("SOUND", "SoundFile:", "Tessor.wav"), "Tessor.wav");
  EXPECT_EQ(CConfig(dir.File("absent.ini")).GetInt("SPEED", "PlaySpeed:", 7), 7);
}

TEST(CConfig, WritesInPlaceAndAppendsMissingKeysAndSections) {
  ScratchDirectory dir;
  const std::string path = dir.File("Tessor.ini");
  WriteBytes(path, "[SPEED]\r\nPlaySpeed:=7\r\n[GENERAL]\r\nAlwaysHint:=1\r\n");
  CConfig config(path);
  config.WriteInt("speed", "playspeed:", -3);
  config.WriteInt("GENERAL", "AlwaysOnTop:", 0);
  config.WriteString("SOUND", "SoundFile:", "C:\\x y\\ding.wav");
  EXPECT_EQ(ReadBytes(path),
            "[SPEED]\r\nPlaySpeed:=-3\r\n[GENERAL]\r\nAlwaysHint:=1\r\nAlwaysOnTop:=0\r\n[SOUND]\r\n"
            "SoundFile:=C:\\x y\\ding.wav\r\n");
  EXPECT_EQ(config.GetInt("SPEED", "PlaySpeed:", 7), -3);
}

TEST(CConfig, AVeryLongValueIsCutToTheValueBuffer) {
  ScratchDirectory dir;
  const std::string path = dir.File("Tessor.ini");
  const std::string longName(100000, 'w');
  WriteBytes(path, "[SOUND]\r\nSoundFile:=" + longName + "\r\n");
  const CConfig config(path);
  EXPECT_EQ(config.GetString("SOUND", "SoundFile:", ""), longName.substr(0, 32766));
}

TEST(CConfig, FileSitsNextToTheExecutableWhateverTheCurrentDirectory) {
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
  ScratchDirectory elsewhere;
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(elsewhere.Path());
  const CConfig config;
  std::filesystem::current_path(before);
  EXPECT_EQ(config.Path(), (executable.parent_path() / "Tessor.ini").string());
}
