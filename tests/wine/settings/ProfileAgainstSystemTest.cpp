// The settings file reader and writer against the system's own profile
// functions: the same reads and writes go through GetPrivateProfile* /
// WritePrivateProfileStringA on one file and through CConfig on another,
// starting from the same text; every read must agree, and after each write
// both files must hold the same sections and entries as the system reads
// them. Only the layout of untouched lines may differ: ours keeps them byte
// for byte as Windows does, Wine's writer tidies the whole file.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/CConfig.h"
#include "settings/ProfileFile.h"
#include "settings/SaveSettings.h"
#include "tests/support/ScratchDirectory.h"

using namespace orvix;
using orvix::testing::ReadBytes;
using orvix::testing::ScratchDirectory;
using orvix::testing::WriteBytes;

namespace {

enum class Kind { String, Int, Write };

struct Step {
  Kind kind;
  std::string section;
  std::string key;
  std::string text;  // the default of a read, the value of a write
  int number = 0;    // the default of an integer read; the buffer size of a string read (0: 32767)
};

Step ReadString(std::string section, std::string key, std::string fallback, int buffer = 0) {
  return {Kind::String, std::move(section), std::move(key), std::move(fallback), buffer};
}
Step ReadInt(std::string section, std::string key, int fallback) {
  return {Kind::Int, std::move(section), std::move(key), "", fallback};
}
Step Write(std::string section, std::string key, std::string value) {
  return {Kind::Write, std::move(section), std::move(key), std::move(value), 0};
}

struct Scenario {
  const char* what;
  bool fileExists;
  std::string before;
  std::vector<Step> steps;
};

std::string SystemRead(const std::string& path, const Step& step) {
  const DWORD size = step.number ? static_cast<DWORD>(step.number) : 32767;
  std::vector<char> buffer(size + 1, '\x7F');
  const DWORD length = GetPrivateProfileStringA(step.section.c_str(), step.key.c_str(), step.text.c_str(),
                                                buffer.data(), size, path.c_str());
  return std::string(buffer.data(), length);
}

std::string OurRead(const std::string& path, const Step& step) {
  if (step.number) return ProfileReadString(path, step.section, step.key, step.text, static_cast<std::size_t>(step.number));
  return CConfig(path).GetString(step.section, step.key, step.text);
}

std::string Visible(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else if (c < 32 || c > 126) out += "\\x" + std::string(1, "0123456789ABCDEF"[c >> 4]) + "0123456789ABCDEF"[c & 15];
    else out += static_cast<char>(c);
  }
  return out;
}

// Empty when equal; otherwise where the two texts part, shortened.
std::string Difference(const std::string& ours, const std::string& system) {
  if (ours == system) return "";
  std::size_t at = 0;
  while (at < ours.size() && at < system.size() && ours[at] == system[at]) ++at;
  const std::size_t from = at > 40 ? at - 40 : 0;
  return "sizes " + std::to_string(ours.size()) + " / " + std::to_string(system.size()) + ", first difference at " +
         std::to_string(at) + "\n ours:   " + Visible(ours.substr(from, 120)) + "\n system: " +
         Visible(system.substr(from, 120));
}

// Every section as the system reads it: its name and its "name=value" entries.
std::string SectionsAsTheSystemReadsThem(const std::string& path) {
  std::vector<char> names(1 << 16);
  const DWORD length = GetPrivateProfileSectionNamesA(names.data(), static_cast<DWORD>(names.size()), path.c_str());
  std::string out;
  for (const char* name = names.data(); name < names.data() + length && *name; name += strlen(name) + 1) {
    std::vector<char> entries(1 << 18);
    const DWORD size =
        GetPrivateProfileSectionA(name, entries.data(), static_cast<DWORD>(entries.size()), path.c_str());
    out.append("[").append(name).append("]\n").append(entries.data(), size).append("\n");
  }
  return out;
}

// Runs the steps on both files; reports every difference.
void Compare(const Scenario& scenario) {
  SCOPED_TRACE(scenario.what);
  ScratchDirectory dir;
  const std::string system = dir.File("system.ini");
  const std::string ours = dir.File("ours.ini");
  if (scenario.fileExists) {
    WriteBytes(system, scenario.before);
    WriteBytes(ours, scenario.before);
  }
  CConfig config(ours);
  for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
    const Step& step = scenario.steps[i];
    SCOPED_TRACE("step " + std::to_string(i) + " [" + step.section + "] '" + step.key + "' '" +
                 step.text.substr(0, 40) + "'");
    switch (step.kind) {
      case Kind::String:
        EXPECT_EQ(Difference(OurRead(ours, step), SystemRead(system, step)), "");
        // A file written by either side reads the same through the other.
        EXPECT_EQ(Difference(OurRead(system, step), SystemRead(ours, step)), "");
        break;
      case Kind::Int:
        EXPECT_EQ(config.GetInt(step.section, step.key, step.number),
                  static_cast<std::int32_t>(
                      GetPrivateProfileIntA(step.section.c_str(), step.key.c_str(), step.number, system.c_str())));
        EXPECT_EQ(static_cast<std::int32_t>(
                      GetPrivateProfileIntA(step.section.c_str(), step.key.c_str(), step.number, ours.c_str())),
                  CConfig(system).GetInt(step.section, step.key, step.number));
        break;
      case Kind::Write:
        WritePrivateProfileStringA(step.section.c_str(), step.key.c_str(), step.text.c_str(), system.c_str());
        config.WriteString(step.section, step.key, step.text);
        EXPECT_EQ(Difference(SectionsAsTheSystemReadsThem(ours), SectionsAsTheSystemReadsThem(system)), "");
        break;
    }
  }
}

const std::string kMixedFile =
    "; top comment\r\n  [ SPEED ]  ; trailing\r\n  PlaySpeed:  =  5  \r\n\r\n\r\nplayspeed: = 6\r\n"
    "NoEq line\r\n=v1\r\n=v2\r\n\t[GENERAL]\r\nA:=\"quoted\"\r\nB:='x'\r\nC:=\"\r\nD:=\r\nE:=12abc\r\n"
    "[AUTO]\rX=1\rY=2\n[NoClose\r\nZ=3\r\n[SPEED]\r\nQ=9\r\n\x1A";

}  // namespace

TEST(ProfileAgainstSystem, MissingFileAndDefaults) {
  Compare({"missing file", false, "",
           {ReadString("SOUND", "SoundFile:", "Tessor.wav"), ReadInt("SPEED", "PlaySpeed:", 7),
            ReadString("S", "K", "trailing   "), ReadString("S", "K", "   "), ReadString("S", "K", "\"quoted\""),
            ReadString("S", "K", "'half"), ReadString("S", "K", "'x' "), ReadString("S", "K", "longer default", 5),
            Write("SPEED", "PlaySpeed:", "7"), Write("GENERAL", "AlwaysHint:", "1"),
            Write("SPEED", "Other:", "x"), ReadInt("SPEED", "PlaySpeed:", 3)}});
  Compare({"empty file", true, "", {ReadInt("S", "K", 5), Write("S", "K", "1")}});
}

TEST(ProfileAgainstSystem, NamesMatchWithoutRegardToCase) {
  Compare({"case", true, "[Speed]\r\nplayspeed:=3\r\n[caf\xE9]\r\n\xC9t\xE9=1\r\n",
           {ReadInt("SPEED", "PlaySpeed:", 7), ReadInt("speed", "PLAYSPEED:", 7), ReadInt("SPEED", "PlaySpeed", 7),
            ReadString(" SPEED ", "\tplayspeed: ", "d"), ReadString("CAF\xC9", "\xE9t\xC9", "d"),
            Write("SPEED", "PLAYSPEED:", "4"), Write("SPEED", "PlaySpeed", "5"), Write("CAF\xC9", "\xC9T\xC9", "2")}});
}

TEST(ProfileAgainstSystem, EmptyValuesAndLeadingNumbers) {
  const std::string fits = std::string(23, '0') + "12345";
  const std::string fills = "0" + fits;
  Compare({"numbers", true,
           "[N]\r\nempty=\r\nblank=   \r\nquotes=\"\"\r\nlead=12abc\r\nneg=-5\r\nplus= +7\r\nhex=0x1F\r\nHEX=0X1F\r\n"
           "bin=0b101\r\noct=0o17\r\nword=abc\r\nbig=99999999999\r\nmin=-2147483648\r\nq=\" 42\"\r\n"
           "sq='8'\r\nsign=-\r\nspace=- 5\r\nfits=\"" + fits + "\"\r\nfills=\"" + fills + "\"\r\nlong=0" + fills +
               "\r\nnoequals\r\n",
           {ReadInt("N", "empty", 9), ReadString("N", "empty", "d"), ReadInt("N", "blank", 9), ReadInt("N", "quotes", 9),
            ReadString("N", "quotes", "d"), ReadInt("N", "lead", 9), ReadInt("N", "neg", 9), ReadInt("N", "plus", 9),
            ReadInt("N", "hex", 9), ReadInt("N", "HEX", 9), ReadInt("N", "bin", 9), ReadInt("N", "oct", 9),
            ReadInt("N", "word", 9), ReadInt("N", "big", 9), ReadInt("N", "min", 9), ReadInt("N", "q", 9),
            ReadInt("N", "sq", 9), ReadInt("N", "sign", 9), ReadInt("N", "space", 9), ReadInt("N", "fits", 9),
            ReadInt("N", "fills", 9), ReadString("N", "fills", "", 30), ReadInt("N", "long", 9),
            ReadInt("N", "noequals", 9), ReadString("N", "noequals", "d"), ReadString("N", "", "d"),
            Write("N", "empty", "3"), Write("N", "neg", "-5"), Write("N", "blank", "")}});
}

TEST(ProfileAgainstSystem, InPlaceUpdatesAndAppendsKeepTheOtherLines) {
  Compare({"mixed layout", true, kMixedFile,
           {ReadString("SPEED", "PlaySpeed:", "d"), ReadString("SPEED", "NoEq line", "d"),
            ReadString("GENERAL", "A:", "d"), ReadString("GENERAL", "B:", "d"), ReadString("GENERAL", "C:", "d"),
            ReadString("AUTO", "Y", "d"), ReadString("NoClose", "Z", "d"), ReadString("SPEED", "Q", "d"),
            ReadString("AUTO", "Z", "d"), Write("SPEED", "PlaySpeed:", "5"), Write("SPEED", "PlaySpeed:", "  8"),
            Write("speed", "New:", "1"), Write("AUTO", "Z", "z"), Write("  New Sec  ", "  K  ", "v  "),
            Write("GENERAL", "A:", "\"quoted\""), ReadString("GENERAL", "A:", "d"), ReadString("SPEED", "PlaySpeed:", "d"),
            ReadString("speed", "New:", "d"), ReadString("AUTO", "Z", "d"), ReadString("New Sec", "K", "d"),
            ReadString("SPEED", "playspeed:", "d")}});
  Compare({"same value", true, "[S]\r\n  K = 1 \r\n\r\n; note\r\n", {Write("S", "K", "1"), Write("s", "k", " 1")}});
  Compare({"no final line break", true, "[S]\r\nK=1", {ReadInt("S", "K", 5), Write("S", "L", "2")}});
  Compare({"LF only", true, "[S]\nK=1\n\n[T]\nM=2\n", {Write("S", "L", "2"), Write("U", "N", "3")}});
  Compare({"keys before any section", true, "k=1\r\n[S]\r\n", {ReadInt("", "k", 4), Write("S", "L", "2")}});
  Compare({"byte order mark", true, "\xEF\xBB\xBF[S]\r\nK=1\r\n", {ReadInt("S", "K", 4), Write("S", "L", "2")}});
  Compare({"duplicates", true, "[S]\r\nK=1\r\nK=2\r\n[T]\r\n[S]\r\nL=3\r\n",
           {ReadInt("S", "K", 9), ReadInt("S", "L", 9), Write("S", "K", "4"), Write("S", "L", "5")}});
}

TEST(ProfileAgainstSystem, GarbageAndLongValues) {
  const std::string garbage = std::string("\x01\x02\x7F\x80\x81\x9F\xFF junk\r\n]]]][[[\r\n=\r\n==\r\n[\r\n[]\r\nx=") +
                              '\0' + "y\r\n\x1A\x1A\r\n[S]\r\nK=\x80\xFF\r\n";
  Compare({"garbage", true, garbage,
           {ReadString("S", "K", "d"), ReadString("", "x", "d"), ReadString("", "", "d"), ReadInt("S", "K", 1),
            Write("S", "K", "\xE9t\xE9"), Write("", "x", "1")}});
  const std::string longValue(100000, 'v');
  Compare({"long value", true, "[S]\r\nK=" + longValue + "\r\nL=" + std::string(40000, '7') + "\r\n",
           {ReadString("S", "K", "d"), ReadInt("S", "L", 1), Write("S", "M", std::string(32766, 'm')),
            ReadString("S", "M", "d")}});
}

TEST(ProfileAgainstSystem, APathThatCannotBeReadGivesTheDefaultAsItIs) {
  ScratchDirectory dir;
  const std::string path = dir.File("folder.ini");
  std::filesystem::create_directory(path);
  const Step read = ReadString("S", "K", "'quoted'  ");
  EXPECT_EQ(OurRead(path, read), SystemRead(path, read));
  EXPECT_EQ(CConfig(path).GetInt("S", "K", 7), static_cast<int>(GetPrivateProfileIntA("S", "K", 7, path.c_str())));
  EXPECT_FALSE(WritePrivateProfileStringA("S", "K", "1", path.c_str()));
  CConfig(path).WriteString("S", "K", "1");
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(ProfileAgainstSystem, SavedSettingsReadBackThroughTheSystem) {
  ScratchDirectory dir;
  CConfig config(dir.File("Tessor.ini"));
  OptionsDialogControls controls;
  controls.speedPosition = 3;
  controls.playTimeSelection = -1;
  controls.soundFile = "snd\\ding dong.wav";
  ASSERT_EQ(SaveSettings(controls, config), ProfileWriteFailure::None);
  const char* path = config.Path().c_str();
  EXPECT_EQ(GetPrivateProfileIntA("speed", "playspeed:", 0, path), 3u);
  EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("AUTO-PLAY", "PlayTime:", 0, path)), -1);
  EXPECT_EQ(GetPrivateProfileIntA("AUTO-PLAY", "BetMax:", 0, path), 1u);
  char sound[300] = {};
  GetPrivateProfileStringA("SOUND", "SoundFile:", "", sound, sizeof sound, path);
  EXPECT_STREQ(sound, "snd\\ding dong.wav");
}

// The one-step replacement through the system's own file functions.
TEST(ProfileFileOnWindows, AnExistingFileIsReplacedAndKeptWhenNoTemporaryFileCanBeMade) {
  ScratchDirectory dir;
  const std::string path = dir.File("Tessor.ini");
  WriteBytes(path, "; mine\r\n[S]\r\nK=1\r\n");
  WriteBytes(path + ".tmp", "half a fi");  // left over from an earlier run
  EXPECT_TRUE(ProfileWriteString(path, "S", "K", "2"));
  EXPECT_EQ(ReadBytes(path), "; mine\r\n[S]\r\nK=2\r\n");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  std::filesystem::create_directory(path + ".tmp");
  EXPECT_FALSE(ProfileWriteString(path, "S", "K", "3"));
  EXPECT_EQ(ReadBytes(path), "; mine\r\n[S]\r\nK=2\r\n");
}
