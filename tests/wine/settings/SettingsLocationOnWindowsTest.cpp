// Where the settings file and the start-up sound are looked for on Windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "settings/CConfig.h"
#include "settings/LoadSettings.h"
#include "platform/ModulePath.h"
#include "settings/OptionValues.h"
#include "tests/support/ScopedOptions.h"
#include "tests/support/ScratchDirectory.h"

using namespace orvix;
using orvix::testing::ScopedOptions;
using orvix::testing::ScratchDirectory;
using orvix::testing::WriteBytes;

namespace {

std::string ModuleFileName() {
  char name[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, name, MAX_PATH);
  return name;
}

// Puts a file in place for one test and restores what was there before.
class TemporaryFile {
 public:
  TemporaryFile(std::string path, const std::string& bytes) : path_(std::move(path)) {
    existed_ = std::filesystem::exists(path_);
    if (existed_) saved_ = orvix::testing::ReadBytes(path_);
    WriteBytes(path_, bytes);
  }
  ~TemporaryFile() {
    if (existed_) WriteBytes(path_, saved_);
    else DeleteFileA(path_.c_str());
  }

 private:
  std::string path_;
  bool existed_ = false;
  std::string saved_;
};

class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::string& path) {
    GetCurrentDirectoryA(MAX_PATH, saved_);
    SetCurrentDirectoryA(path.c_str());
  }
  ~CurrentDirectory() { SetCurrentDirectoryA(saved_); }

 private:
  char saved_[MAX_PATH] = {};
};

}  // namespace

TEST(SettingsLocationOnWindows, FileNextToTheExecutableIsReadFromAnotherCurrentDirectory) {
  const std::string executable = ModuleFileName();
  const std::string directory = executable.substr(0, executable.find_last_of('\\'));
  const ScopedOptions saved;

  TemporaryFile beside(directory + "\\Tessor.ini", "[SPEED]\r\nPlaySpeed:=4\r\n[SOUND]\r\nSoundFile:=beside.wav\r\n");
  ScratchDirectory elsewhere;
  WriteBytes(elsewhere.File("Tessor.ini"), "[SPEED]\r\nPlaySpeed:=3\r\n[SOUND]\r\nSoundFile:=elsewhere.wav\r\n");
  {
    CurrentDirectory current(elsewhere.Path().string());
    EXPECT_EQ(CConfig().Path(), directory + "\\Tessor.ini");
    EXPECT_EQ(GetModuleDirectory(), directory);
    LoadSettings();
  }
  EXPECT_EQ(Options().PlaySpeed, 4);
  EXPECT_EQ(Options().SoundFile, "beside.wav");
  EXPECT_EQ(MakeFullPath(GetModuleDirectory(), Options().SoundFile), directory + "\\beside.wav");
}

TEST(SettingsLocationOnWindows, PathSplittingMatchesTheCLibrary) {
  for (const char* path : {"C:\\Games\\App\\Tessor.wav", "snd\\a.wav", "D:\\a.wav", "d:a.wav", "\\\\snd\\a.wav",
                           "\\\\server\\share\\x.y.wav", "a/b\\c.d.e", "dir.x\\name", ".hidden", "1:x", "noext.",
                           "C:", "", "\\"}) {
    char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(path, drive, dir, name, ext);
    const SplitPath ours = SplitFilePath(path);
    EXPECT_EQ(ours.drive, drive) << path;
    EXPECT_EQ(ours.directory, dir) << path;
    EXPECT_EQ(ours.name, name) << path;
    EXPECT_EQ(ours.extension, ext) << path;
    char made[_MAX_PATH];
    _makepath(made, drive, dir, name, ext);
    EXPECT_EQ(MakeFilePath(ours), made) << path;
  }
  for (const auto& parts : {SplitPath{"C:", "\\dir", "name", "txt"}, SplitPath{"", "a/", "", ".x"},
                            SplitPath{"Q:", "", "n", ""}}) {
    char made[_MAX_PATH];
    _makepath(made, parts.drive.c_str(), parts.directory.c_str(), parts.name.c_str(), parts.extension.c_str());
    EXPECT_EQ(MakeFilePath(parts), made);
  }
}

TEST(SettingsLocationOnWindows, FullSoundPathsOpenTheFileBesideTheBase) {
  ScratchDirectory dir;
  std::filesystem::create_directories(dir.Path() / "snd");
  WriteBytes((dir.Path() / "snd" / "a.wav").string(), "RIFF");
  const std::string base = dir.Path().string();
  // Both a plain relative name and one beginning with two backslashes reach the file.
  for (const char* name : {"snd\\a.wav", "\\\\snd\\a.wav"}) {
    const std::string full = MakeFullPath(base, name);
    EXPECT_NE(GetFileAttributesA(full.c_str()), INVALID_FILE_ATTRIBUTES) << full;
  }
}
