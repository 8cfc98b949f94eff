// The texts that lead to a Firefox profile's preference: prefs.js and user.js,
// the browser's command line and profiles.ini.
#include "browser/FirefoxPreferences.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/ScratchDirectory.h"

using namespace orvix;
using orvix::testing::ScratchDirectory;
using orvix::testing::WriteBytes;

namespace {
const std::string kZoomValues = "toolkit.zoomManager.zoomValues";
}  // namespace

TEST(FirefoxPreferences, StringPreferencesOfAPrefsText) {
  struct Case {
    std::string text;
    std::optional<std::string> value;
  } cases[] = {
      {"user_pref(\"toolkit.zoomManager.zoomValues\", \".3,.5,1\");\n", ".3,.5,1"},
      {"user_pref( 'toolkit.zoomManager.zoomValues' ,\n '.5,1' );", ".5,1"},
      {"user_pref(\"a\", \"b\");\nuser_pref(\"toolkit.zoomManager.zoomValues\", \".5,1\");\n"
       "user_pref(\"toolkit.zoomManager.zoomValues\", \".8,1\");\n",
       ".8,1"},  // the last one wins
      {"user_pref(\"toolkit.zoomManager.zoomValues\", 3);\n", "3"},  // set, to no list
      {"user_pref(\"toolkit.zoomManager.zoomValuesX\", \".5,1\");\n", std::nullopt},
      {"user_pref(\"toolkit.zoomManager.zoomValues\", \".5,1", std::nullopt},  // cut short
      {"user_pref(\"x\", \"a \\\" b\"); user_pref(\"toolkit.zoomManager.zoomValues\", \"1\");", "1"},
      {"", std::nullopt},
      {"user_pref(", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PreferenceInText(c.text, kZoomValues), c.value);
  }
}

// Read as Firefox reads its prefs files: what a comment or another string
// holds is not set, escapes are its own, a broken call loses only itself.
TEST(FirefoxPreferences, PrefsFilesReadAsFirefoxReadsThem) {
  const std::string set = "user_pref(\"toolkit.zoomManager.zoomValues\", \".5,1\");\n";
  struct Case {
    const char* label;
    std::string text;
    std::optional<std::string> value;
  } cases[] = {
      {"a // comment", "// " + set, std::nullopt},
      {"a # comment", "# " + set, std::nullopt},
      {"a /* */ comment over lines", "/* old:\n" + set + "*/\n", std::nullopt},
      {"an unclosed /* comment", "/* " + set, std::nullopt},
      {"inside another string", "user_pref(\"a\", \"" + std::string("user_pref('toolkit.zoomManager.zoomValues', '.9,1');") +
                                    "\");\n", std::nullopt},
      {"a comment after a call", set + "// user_pref(\"toolkit.zoomManager.zoomValues\", \".9,1\");\n", ".5,1"},
      {"comments between tokens",
       "user_pref(/* x */ \"toolkit.zoomManager.zoomValues\" # y\n , // z\n \".5,1\") ;", ".5,1"},
      {"\\x escapes", "user_pref(\"toolkit.zoomManager.zoomValues\", \"\\x2e5,1\");", ".5,1"},
      {"\\u escapes", "user_pref(\"toolkit\\u002ezoomManager.zoomValues\", \"\\u002E5,\\u0031\");", ".5,1"},
      {"a surrogate pair", "user_pref(\"toolkit.zoomManager.zoomValues\", \"\\uD83D\\uDE00\");", "\xF0\x9F\x98\x80"},
      {"quote, backslash, line escapes", "user_pref(\"toolkit.zoomManager.zoomValues\", '\\'\\\"\\\\\\n\\r');",
       "'\"\\\n\r"},
      {"a bad escape spoils its call only", "user_pref(\"toolkit.zoomManager.zoomValues\", \"\\q\");", std::nullopt},
      {"\\x00 is not allowed", "user_pref(\"toolkit.zoomManager.zoomValues\", \"a\\x00\");", std::nullopt},
      {"a lone low surrogate", "user_pref(\"toolkit.zoomManager.zoomValues\", \"\\uDE00\");", std::nullopt},
      {"a short \\x", "user_pref(\"toolkit.zoomManager.zoomValues\", \"\\x2\");", std::nullopt},
      {"reading goes on after a broken call", "user_pref(\"x\" \"y\");\n" + set, ".5,1"},
      {"a broken call after the one that counts", set + "user_pref(\"toolkit.zoomManager.zoomValues\", .9);\n", ".5,1"},
      {"a call without its ';' is not made", "user_pref(\"toolkit.zoomManager.zoomValues\", \".5,1\")\n", std::nullopt},
      {"a NUL ends the file", set.substr(0, 10) + std::string(1, '\0') + set.substr(10), std::nullopt},
      {"numbers and booleans as text", "user_pref(\"toolkit.zoomManager.zoomValues\", -12);", "-12"},
      {"true", "user_pref(\"toolkit.zoomManager.zoomValues\", true);", "true"},
      {"an integer too large", "user_pref(\"toolkit.zoomManager.zoomValues\", 2147483648);", std::nullopt},
      {"123abc is no number", "user_pref(\"toolkit.zoomManager.zoomValues\", 123abc);", std::nullopt},
      {"pref() sets the default", "pref(\"toolkit.zoomManager.zoomValues\", \".5,1\");", ".5,1"},
      {"a user value wins over a later default",
       set + "pref(\"toolkit.zoomManager.zoomValues\", \".9,1\");\nsticky_pref(\"toolkit.zoomManager.zoomValues\", \".8,1\");",
       ".5,1"},
      {"the last user value wins", set + "user_pref(\"toolkit.zoomManager.zoomValues\", \".3,1\");", ".3,1"},
      {"attributes belong to default files only",
       "user_pref(\"toolkit.zoomManager.zoomValues\", \".5,1\", locked);", std::nullopt},
      // A half-typed last line: the text ends inside a string right after a
      // backslash. It once made the reader loop for good.
      {"a text that ends after a backslash in a string",
       set + "user_pref(\"browser.startup.homepage\", \"C:\\", ".5,1"},
      {"a text that ends after a backslash in a single-quoted string", set + "user_pref('a', 'C:\\", ".5,1"},
      {"a NUL right after a backslash in a string",
       set + "user_pref(\"a\", \"C:\\" + std::string(1, '\0') + "\");\n", ".5,1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(PreferenceInText(c.text, kZoomValues), c.value);
  }
}

TEST(FirefoxPreferences, UserJsWinsOverPrefsJsInTheProfileFolder) {
  ScratchDirectory profile;
  const std::string prefs = "user_pref(\"toolkit.zoomManager.zoomValues\", \".2,1\");\n";
  const std::string user = "user_pref(\"toolkit.zoomManager.zoomValues\", \".3,.5,.67,.8,.9,1\");\n";
  const std::string other = "user_pref(\"browser.startup.page\", \"3\");\n";
  const std::string commented = "// " + user;
  struct Case {
    const char* prefsJs;  // null: no such file
    const char* userJs;
    std::string value;
  } cases[] = {
      {prefs.c_str(), user.c_str(), ".3,.5,.67,.8,.9,1"},
      {prefs.c_str(), nullptr, ".2,1"},
      {prefs.c_str(), other.c_str(), ".2,1"},  // a user.js without it leaves prefs.js's
      {prefs.c_str(), commented.c_str(), ".2,1"},  // nor does one with it commented out
      {nullptr, user.c_str(), ".3,.5,.67,.8,.9,1"},
      {other.c_str(), nullptr, ""},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefsJs ? c.prefsJs : "(no prefs.js)") + (c.userJs ? c.userJs : "(no user.js)"));
    std::filesystem::remove(profile.Path() / "prefs.js");
    std::filesystem::remove(profile.Path() / "user.js");
    if (c.prefsJs) WriteBytes(profile.File("prefs.js"), c.prefsJs);
    if (c.userJs) WriteBytes(profile.File("user.js"), c.userJs);
    EXPECT_EQ(PreferenceInProfile(profile.Path(), kZoomValues), c.value);
  }
  EXPECT_EQ(PreferenceInProfile(profile.Path() / "gone", kZoomValues), "");
  EXPECT_EQ(PreferenceInProfile("", kZoomValues), "");
}

// kMostPrefsBytes of FirefoxPreferences.cpp (4 MiB), for prefs.js and user.js
// alike: a call that ends on the last byte read is made; one a byte further is
// cut short, and not made (for user.js, prefs.js's value then stands).
TEST(FirefoxPreferences, EachPrefsFileIsReadUpToItsBound) {
  const std::string call = "user_pref(\"toolkit.zoomManager.zoomValues\", \".5,1\");";
  const std::size_t bound = std::size_t{4} << 20;
  struct Case {
    const char* file;
    const char* prefsJs;  // null: none beside it
    const char* pastBound;
  } cases[] = {
      {"prefs.js", nullptr, ""},
      {"user.js", "user_pref(\"toolkit.zoomManager.zoomValues\", \".2,1\");\n", ".2,1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ScratchDirectory profile;
    if (c.prefsJs) WriteBytes(profile.File("prefs.js"), c.prefsJs);
    WriteBytes(profile.File(c.file), std::string(bound - call.size(), '\n') + call);
    EXPECT_EQ(PreferenceInProfile(profile.Path(), kZoomValues), ".5,1");
    WriteBytes(profile.File(c.file), std::string(bound - call.size() + 1, '\n') + call);
    EXPECT_EQ(PreferenceInProfile(profile.Path(), kZoomValues), c.pastBound);
  }
}

// The splitting rules and examples of Microsoft's "Parsing C command-line arguments".
TEST(FirefoxPreferences, WindowsCommandLinesSplitAsTheSystemSplitsThem) {
  struct Case {
    std::string commandLine;
    std::vector<std::string> args;
  } cases[] = {
      {R"(prog "a b c" d e)", {"prog", "a b c", "d", "e"}},
      {R"(prog "ab\"c" "\\" d)", {"prog", R"(ab"c)", R"(\)", "d"}},
      {R"(prog a\\\b d"e f"g h)", {"prog", R"(a\\\b)", "de fg", "h"}},
      {R"(prog a\\\"b c d)", {"prog", R"(a\"b)", "c", "d"}},
      {R"(prog a\\\\"b c" d e)", {"prog", R"(a\\b c)", "d", "e"}},
      {R"(prog a"b"" c d)", {"prog", R"(ab" c d)"}},
      // The program's name ends at its closing quote; its backslashes are plain.
      {R"("C:\Program Files\Mozilla Firefox\firefox.exe" -url x)",
       {R"(C:\Program Files\Mozilla Firefox\firefox.exe)", "-url", "x"}},
      {"prog\t a  \t b ", {"prog", "a", "b"}},
      {R"(prog "")", {"prog", ""}},
      {R"("unterminated name -profile C:\p)", {R"(unterminated name -profile C:\p)"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    EXPECT_EQ(WindowsCommandLineArguments(c.commandLine), c.args);
  }
}

TEST(FirefoxPreferences, ProfileFolderNamedOnAWindowsCommandLine) {
  struct Case {
    std::string commandLine;
    std::string folder;
  } cases[] = {
      {R"("C:\Program Files\Mozilla Firefox\firefox.exe" -profile "C:\Users\Ann\My Profiles\work")",
       R"(C:\Users\Ann\My Profiles\work)"},
      {R"(firefox.exe --profile C:\p\x -new-window)", R"(C:\p\x)"},
      {R"(firefox.exe -no-remote -PROFILE C:\p)", R"(C:\p)"},  // Firefox reads its options in any case
      {R"(firefox.exe   -profile   "D:\a b\\"  )", R"(D:\a b\)"},
      {R"(firefox.exe -profile)", ""},       // no folder follows
      {R"(firefox.exe -profile "")", ""},    // an empty one
      {R"(firefox.exe -P work)", ""},        // a profile by name, not by folder
      {R"(firefox.exe -profiles C:\p)", ""},
      {R"(firefox.exe -url "x -profile y")", ""},  // inside one quoted argument
      {R"("C:\a -profile b\firefox.exe" -new-tab x)", ""},  // the program's own name
      {R"(-profile C:\p)", ""},
      {"\"\"\" -profile", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    EXPECT_EQ(ProfileFolderInArguments(WindowsCommandLineArguments(c.commandLine)), c.folder);
  }
}

// A profile chosen by name: "-P name" on the command line, looked up by its
// Name= in profiles.ini.
TEST(FirefoxPreferences, ProfileChosenByName) {
  struct Case {
    std::string commandLine;
    std::string name;
  } cases[] = {
      {R"(firefox.exe -P work -url x)", "work"},
      {R"("C:\Program Files\Mozilla Firefoxirefox.exe" -p "My Work")", "My Work"},
      {R"(firefox.exe --P work)", "work"},
      {R"(firefox.exe -P)", ""},            // the profile manager
      {R"(firefox.exe -P -no-remote)", ""},  // the profile manager too
      {R"(firefox.exe -profile C:\p)", ""},
      {R"(firefox.exe -url "-P x")", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine);
    EXPECT_EQ(ProfileNameInArguments(WindowsCommandLineArguments(c.commandLine)), c.name);
  }
  const std::string ini = "\xEF\xBB\xBF[Profile0]\r\nName=default-release\r\nIsRelative=1\r\nPath=Profiles/a\r\n"
                          "[Profile1]\r\nName=My Work\r\nIsRelative=0\r\nPath=D:\\work\r\n";
  EXPECT_EQ(ProfileNamedInIni(ini, "My Work"), (ProfileEntry{"D:\\work", false}));
  EXPECT_EQ(ProfileNamedInIni(ini, "default-release"), (ProfileEntry{"Profiles/a", true}));  // after the mark
  EXPECT_EQ(ProfileNamedInIni(ini, "my work"), std::nullopt);
  EXPECT_EQ(ProfileNamedInIni(ini, ""), std::nullopt);
  EXPECT_EQ(DefaultProfileInIni("\xEF\xBB\xBF[Profile0]\nPath=Profiles/x\nDefault=1\n[Profile1]\nPath=Profiles/y\n"),
            (ProfileEntry{"Profiles/x", false}));
}

TEST(FirefoxPreferences, DefaultProfileOfProfilesIni) {
  static const char kGarbage[] = "\x01\xff[\n]=\n[Profile0\nPath==\n\0\0IsRelative=1";
  const std::string twoProfiles =
      "[Profile1]\nName=default\nIsRelative=1\nPath=Profiles/abcd1234.default\nDefault=1\n\n"
      "[Profile0]\nName=default-release\nIsRelative=1\nPath=Profiles/efgh5678.default-release\n\n"
      "[General]\nStartWithLastProfile=1\nVersion=2\n\n";
  struct Case {
    const char* label;
    std::string ini;
    std::string path;  // empty: no profile
    bool relative;
  } cases[] = {
      {"the install's default wins over Default=1",
       twoProfiles + "[Install308046B0AF4A39CB]\nDefault=Profiles/efgh5678.default-release\nLocked=1\n",
       "Profiles/efgh5678.default-release", true},
      {"an install's default that names no listed profile is passed over",
       twoProfiles + "[InstallAAAA]\nDefault=Profiles/gone.default\n[InstallBBBB]\nDefault=\n",
       "Profiles/abcd1234.default", true},
      {"the first install naming a listed profile",
       twoProfiles + "[InstallAAAA]\nDefault=Profiles/gone.default\n"
                     "[InstallBBBB]\nDefault=Profiles/efgh5678.default-release\n"
                     "[InstallCCCC]\nDefault=Profiles/abcd1234.default\n",
       "Profiles/efgh5678.default-release", true},
      {"Default=1 without installs", twoProfiles, "Profiles/abcd1234.default", true},
      {"an absolute path", "[Profile0]\nName=work\nIsRelative=0\nPath=D:\\Firefox Profiles\\work\n",
       "D:\\Firefox Profiles\\work", false},
      {"no IsRelative is absolute", "[Profile0]\nPath=E:\\p\n", "E:\\p", false},
      {"the only profile, not marked", "[General]\nVersion=2\n[Profile0]\nIsRelative=1\nPath=Profiles/x.default\n",
       "Profiles/x.default", true},
      {"two profiles, neither marked",
       "[Profile0]\nIsRelative=1\nPath=Profiles/a\n[Profile1]\nIsRelative=1\nPath=Profiles/b\n", "", false},
      {"Windows line ends, blanks and comments",
       "; written by hand\r\n[Profile0]\r\n  IsRelative = 1 \r\n# a note\r\nPath = Profiles/y z.default \r\n"
       "Default = 1\r\n[Profile1]\r\nIsRelative=1\r\nPath=Profiles/other\r\n",
       "Profiles/y z.default", true},
      {"a profile without a path is none", "[Profile0]\nIsRelative=1\nDefault=1\n", "", false},
      {"keys outside any section", "IsRelative=1\nPath=Profiles/x\nDefault=1\n", "", false},
      {"empty", "", "", false},
      {"garbage", std::string(kGarbage, sizeof kGarbage - 1), "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::optional<ProfileEntry> profile = DefaultProfileInIni(c.ini);
    EXPECT_EQ(profile ? profile->path : "", c.path);
    if (profile) {
      EXPECT_EQ(profile->relative, c.relative);
    }
  }
}

TEST(FirefoxPreferences, WindowsFolderOfAProfileEntry) {
  const std::string ini = R"(C:\Users\Ann\AppData\Roaming\Mozilla\Firefox)";
  struct Case {
    std::string iniFolder;
    std::string path;
    bool relative;
    std::string folder;
  } cases[] = {
      {ini, "Profiles/abcd1234.default-release", true,
       R"(C:\Users\Ann\AppData\Roaming\Mozilla\Firefox\Profiles\abcd1234.default-release)"},
      {ini + "\\", "Profiles/a/", true, R"(C:\Users\Ann\AppData\Roaming\Mozilla\Firefox\Profiles\a)"},
      {ini, R"(D:\Firefox Profiles\work)", false, R"(D:\Firefox Profiles\work)"},
      {ini, "D:/p/q", false, R"(D:\p\q)"},
      {ini, R"(\\server\share\profile)", false, R"(\\server\share\profile)"},
      {ini, R"(E:\)", false, R"(E:\)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(WindowsProfileFolder(c.iniFolder, ProfileEntry{c.path, c.relative}), c.folder);
  }
}
