#include "platform/ModulePath.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace orvix;

TEST(ModulePath, MakeFullPathTakesNamesWithoutADriveRelativeToTheBase) {
  struct Case {
    const char* base;
    const char* file;
    const char* expected;
  } cases[] = {
      {"C:\\Games\\App", "Tessor.wav", "C:\\Games\\App\\Tessor.wav"},
      {"C:\\Games\\App", "snd\\a.wav", "C:\\Games\\App\\snd\\a.wav"},
      {"C:\\Games\\App", "D:\\a.wav", "D:\\a.wav"},
      {"C:\\Games\\App", "d:a.wav", "d:a.wav"},
      {"C:\\Games\\App", "\\\\snd\\a.wav", "C:\\Games\\App\\\\\\snd\\a.wav"},
      {"C:\\Games\\App", "\\a.wav", "C:\\Games\\App\\\\a.wav"},
      {"C:\\Games\\App", "snd/a.wav", "C:\\Games\\App\\snd/a.wav"},
      {"C:\\Games\\App", "a.b.wav", "C:\\Games\\App\\a.b.wav"},
      {"C:\\Games\\App", "noext", "C:\\Games\\App\\noext"},
      {"C:\\Games\\App", "", "C:\\Games\\App\\"},
      // the base: slashes become backslashes, runs of backslashes one, one at the end
      {"C:/Games//App/", "Tessor.wav", "C:\\Games\\App\\Tessor.wav"},
      {"C:\\Games\\\\\\App\\\\", "Tessor.wav", "C:\\Games\\App\\Tessor.wav"},
      {"\\\\server\\share", "a.wav", "\\server\\share\\a.wav"},
      {"C:", "a.wav", "C:\\a.wav"},
      {"", "a.wav", "\\a.wav"},
      {"C:\\Games\\App.v2", "a.wav", "C:\\Games\\App.v2\\a.wav"},
  };
  for (const Case& c : cases) EXPECT_EQ(MakeFullPath(c.base, c.file), c.expected) << c.base << " + " << c.file;
}

TEST(ModulePath, SplitAndMakeFollowTheCLibrary) {
  struct Case {
    const char* path;
    SplitPath parts;
    const char* remade;
  } cases[] = {
      {"C:\\Games\\App\\Tessor.wav", {"C:", "\\Games\\App\\", "Tessor", ".wav"}, "C:\\Games\\App\\Tessor.wav"},
      {"a/b\\c.d.e", {"", "a/b\\", "c.d", ".e"}, "a/b\\c.d.e"},
      {"dir.x\\name", {"", "dir.x\\", "name", ""}, "dir.x\\name"},
      {".hidden", {"", "", "", ".hidden"}, ".hidden"},
      {"1:x", {"1:", "", "x", ""}, "1:x"},
      {"", {"", "", "", ""}, ""},
  };
  for (const Case& c : cases) {
    const SplitPath parts = SplitFilePath(c.path);
    EXPECT_EQ(parts.drive, c.parts.drive) << c.path;
    EXPECT_EQ(parts.directory, c.parts.directory) << c.path;
    EXPECT_EQ(parts.name, c.parts.name) << c.path;
    EXPECT_EQ(parts.extension, c.parts.extension) << c.path;
    EXPECT_EQ(MakeFilePath(parts), c.remade) << c.path;
  }
  EXPECT_EQ(MakeFilePath({"C:", "\\dir", "name", "txt"}), "C:\\dir\\name.txt");
}

TEST(ModulePath, ModuleDirectoryIsTheExecutablesDirectory) {
  EXPECT_EQ(GetModuleDirectory(), std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
}
