// The private-profile reader and writer against results recorded from the
// platform's own functions (Wine's kernel32), plus the one-step replacement.
#include "settings/ProfileFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "settings/ProfileText.h"
#include "tests/support/ScratchDirectory.h"

using namespace orvix;
using orvix::testing::ReadBytes;
using orvix::testing::ScratchDirectory;
using orvix::testing::WriteBytes;

namespace {

// Blanks, comments, quotes, a duplicate section, nameless lines, a '[' line
// without ']', CR-only and LF-only line ends.
const std::string kMixedFile =
    "; top comment\r\n  [ SPEED ]  ; trailing\r\n  PlaySpeed:  =  5  \r\n\r\n\r\nplayspeed: = 6\r\n"
    "NoEq line\r\n=v1\r\n=v2\r\n[GENERAL]\r\nA:=\"quoted\"\r\nB:='x'\r\nC:=\"\r\nD:=\r\nE:=12abc\r\n"
    "F:=0x1F\r\nG:=-5\r\nH:= +7\r\nI:=99999999999\r\nJ:=\" 42\"\r\nK:=0X10\r\nL:=0b101\r\nM:=0o17\r\n"
    "N:=abc\r\nO:=\xA0" "8\r\nP:=a\tb\t\r\n\r\n\r\n[AUTO]\rX=1\rY=2\n[NoClose\r\nZ=3\r\n[SPEED]\r\nQ=9\r\n";

}  // namespace

TEST(ProfileFile, ReadsAsThePlatformDoes) {
  ScratchDirectory dir;
  const std::string path = dir.File("a.ini");
  WriteBytes(path, kMixedFile);
  struct Case {
    const char* section;
    const char* key;
    const char* defaultValue;
    std::string text;
    std::int32_t number;  // read with default -77
  } cases[] = {
      {"speed", "PlaySpeed:", "dflt  ", "5", 5},
      {"speed", "PLAYSPEED:", "dflt  ", "5", 5},
      {"speed", " playspeed: ", "dflt  ", "5", 5},
      {"speed", "NoEq line", "dflt  ", "dflt", -77},
      {"speed", "", "dflt  ", "v1", 0},
      {"speed", "v1", "dflt  ", "dflt", -77},
      {"GENERAL", "A:", "\"qd\"", "quoted", 0},
      {"GENERAL", "B:", "\"qd\"", "x", 0},
      {"GENERAL", "C:", "\"qd\"", "\"", 0},
      {"GENERAL", "D:", "\"qd\"", "", -77},
      {"GENERAL", "E:", "\"qd\"", "12abc", 12},
      {"GENERAL", "F:", "\"qd\"", "0x1F", 31},
      {"GENERAL", "G:", "\"qd\"", "-5", -5},
      {"GENERAL", "H:", "\"qd\"", "+7", 7},
      {"GENERAL", "I:", "\"qd\"", "99999999999", 1215752191},
      {"GENERAL", "J:", "\"qd\"", " 42", 42},
      {"GENERAL", "K:", "\"qd\"", "0X10", 0},
      {"GENERAL", "L:", "\"qd\"", "0b101", 5},
      {"GENERAL", "M:", "\"qd\"", "0o17", 15},
      {"GENERAL", "N:", "\"qd\"", "abc", 0},
      {"GENERAL", "O:", "\"qd\"", "\xA0" "8", 0},
      {"GENERAL", "P:", "\"qd\"", "a\tb", 0},
      {"GENERAL", "missing", "\"qd\"", "qd", -77},
      {"AUTO", "X", "d", "1", 1},
      {"AUTO", "Y", "d", "2", 2},
      {"NoClose", "Z", "d", "d", -77},
      {"SPEED", "Q", "d", "d", -77},  // only the first [SPEED] is searched
      {"AUTO", "[NoClose", "d", "d", -77},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProfileReadString(path, c.section, c.key, c.defaultValue, 32767), c.text) << c.section << " " << c.key;
    EXPECT_EQ(static_cast<std::int32_t>(ProfileReadInt(path, c.section, c.key, -77)), c.number)
        << c.section << " " << c.key;
  }
}

TEST(ProfileFile, AWriteChangesOneLineAndKeepsEveryOtherByte) {
  struct Case {
    const char* what;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  } cases[] = {
      {"new file", "", "S", "K", "1", "[S]\r\nK=1\r\n"},
      {"no final line break", "[S]\r\nK=1", "S", "L", "2", "[S]\r\nK=1\r\nL=2\r\n"},
      {"LF lines and the blank line kept, key after the section's last line", "[S]\nK=1\n\n[T]\nM=2\n", "S", "L",
       "2", "[S]\nK=1\nL=2\r\n\n[T]\nM=2\n"},
      {"an updated line keeps its own line end", "[S]\nK=1\n\n[T]\nM=2\n", "S", "K", "5",
       "[S]\nK=5\n\n[T]\nM=2\n"},
      {"lines before the first section", "k=1\r\n[S]\r\n", "S", "L", "2", "k=1\r\n[S]\r\nL=2\r\n"},
      {"key into the nameless section", "; c\r\n\r\n[S]\r\n", "", "k", "1", "; c\r\nk=1\r\n\r\n[S]\r\n"},
      {"new section at the end", "[S]\r\nK=1\r\n", "T", "K", "", "[S]\r\nK=1\r\n[T]\r\nK=\r\n"},
      {"new section after an unfinished last line", "[S]\r\nK=1", "T", "K", "2", "[S]\r\nK=1\r\n[T]\r\nK=2\r\n"},
      {"byte order mark kept", "\xEF\xBB\xBF[S]\r\nK=1\r\n", "S", "L", "2", "\xEF\xBB\xBF[S]\r\nK=1\r\nL=2\r\n"},
      {"NUL ends a value, the other line keeps it", std::string("[S]\r\nK=a\0b\r\nM=2\r\n", 17), "S", "L", "2",
       std::string("[S]\r\nK=a\0b\r\nM=2\r\nL=2\r\n", 22)},
      {"blanks around the updated key go", "[S]\r\n  K = 1 \r\n", "S", "K", "2", "[S]\r\nK=2\r\n"},
      {"names matched without case, the file's spelling kept, leading blanks of the value dropped",
       "[S]\r\nkey=1\r\n", " s ", "KEY", "  8", "[S]\r\nkey=8\r\n"},
      {"new names keep their trailing blanks", "", "  New Sec  ", "  K  ", "v  ", "[New Sec  ]\r\nK  =v  \r\n"},
      {"comments, blank lines, text after ']' and spacing kept", kMixedFile, "SPEED", "PlaySpeed:", "  8",
       "; top comment\r\n  [ SPEED ]  ; trailing\r\nPlaySpeed:=8\r\n\r\n\r\nplayspeed: = 6\r\n"
       "NoEq line\r\n=v1\r\n=v2\r\n[GENERAL]\r\nA:=\"quoted\"\r\nB:='x'\r\nC:=\"\r\nD:=\r\nE:=12abc\r\n"
       "F:=0x1F\r\nG:=-5\r\nH:= +7\r\nI:=99999999999\r\nJ:=\" 42\"\r\nK:=0X10\r\nL:=0b101\r\nM:=0o17\r\n"
       "N:=abc\r\nO:=\xA0" "8\r\nP:=a\tb\t\r\n\r\n\r\n[AUTO]\rX=1\rY=2\n[NoClose\r\nZ=3\r\n[SPEED]\r\nQ=9\r\n"},
      {"a key added before the blank lines that end its section", kMixedFile, "GENERAL", "New:", "1",
       std::string(kMixedFile).replace(kMixedFile.find("P:=a\tb\t\r\n") + 9, 0, "New:=1\r\n")},
      {"a key added to the section whose header has no ']'", kMixedFile, "AUTO", "W", "w",
       std::string(kMixedFile).replace(kMixedFile.find("Z=3\r\n") + 5, 0, "W=w\r\n")},
      {"a value given to a line without '='", "[S]\r\n; note\r\n", "S", "; note", "x", "[S]\r\n; note=x\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDirectory dir;
    const std::string path = dir.File("w.ini");
    if (!c.before.empty()) WriteBytes(path, c.before);
    EXPECT_TRUE(ProfileWriteString(path, c.section, c.key, c.value));
    EXPECT_EQ(ReadBytes(path), c.after);
  }
}

TEST(ProfileFile, HandWrittenSettingsKeepTheirLinesThroughAllTenWrites) {
  ScratchDirectory dir;
  const std::string path = dir.File("Tessor.ini");
  const std::string before =
      "; Orvix settings, edited by hand\r\n\r\n[SPEED]   ; 1 fast .. 10 slow\r\nPlaySpeed: = 3\r\n\r\n"
      "[GENERAL]\r\nAlwaysHint:=1\r\n  MinimizeToTray:  =  1\r\nAlwaysOnTop:=1\r\n\r\n[Mine]\r\nx = y\r\n";
  WriteBytes(path, before);
  ASSERT_TRUE(ProfileWriteString(path, "SPEED", "PlaySpeed:", "3"));
  ASSERT_TRUE(ProfileWriteString(path, "GENERAL", "AlwaysHint:", "1"));
  ASSERT_TRUE(ProfileWriteString(path, "GENERAL", "MinimizeToTray:", "0"));
  ASSERT_TRUE(ProfileWriteString(path, "GENERAL", "AlwaysOnTop:", "1"));
  ASSERT_TRUE(ProfileWriteString(path, "AUTO-PLAY", "AlwaysPlayAgain:", "1"));
  ASSERT_TRUE(ProfileWriteString(path, "AUTO-PLAY", "PlayTime:", "6"));
  ASSERT_TRUE(ProfileWriteString(path, "SOUND", "SoundFile:", "Tessor.wav"));
  EXPECT_EQ(ReadBytes(path),
            "; Orvix settings, edited by hand\r\n\r\n[SPEED]   ; 1 fast .. 10 slow\r\nPlaySpeed: = 3\r\n\r\n"
            "[GENERAL]\r\nAlwaysHint:=1\r\nMinimizeToTray:=0\r\nAlwaysOnTop:=1\r\n\r\n[Mine]\r\nx = y\r\n"
            "[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=6\r\n[SOUND]\r\nSoundFile:=Tessor.wav\r\n");
}

TEST(ProfileFile, WritingTheValueAKeyHoldsLeavesTheFileAlone) {
  ScratchDirectory dir;
  const std::string path = dir.File("same.ini");
  WriteBytes(path, "[S]\r\n  K = 1 \r\n\r\n; note\r\n");
  EXPECT_TRUE(ProfileWriteString(path, "S", "K", "1"));
  EXPECT_EQ(ReadBytes(path), "[S]\r\n  K = 1 \r\n\r\n; note\r\n");
}

TEST(ProfileFile, QuotesAndTruncationFollowTheCallersBuffer) {
  ScratchDirectory dir;
  const std::string path = dir.File("q.ini");
  const std::string fits = std::string(23, '0') + "12345";  // 28 characters
  const std::string fills = "0" + fits;                     // 29: the integer buffer's length
  WriteBytes(path, "[S]\r\nA=\"" + fits + "\"\r\nB=\"" + fills + "\"\r\nC=0" + fills + "\r\nE=\"\"\r\n");
  // A closing quote that still fits the buffer goes; when the text after the
  // opening quote fills it exactly, the last digit goes instead.
  EXPECT_EQ(ProfileReadInt(path, "S", "A", -1), 12345u);
  EXPECT_EQ(ProfileReadInt(path, "S", "B", -1), 1234u);
  EXPECT_EQ(ProfileReadString(path, "S", "B", "", 32767), fills);
  // Only 29 characters of a number are read.
  EXPECT_EQ(ProfileReadInt(path, "S", "C", -1), 1234u);
  // Empty quotes are an empty value.
  EXPECT_EQ(ProfileReadString(path, "S", "E", "dflt", 30), "");
  EXPECT_EQ(ProfileReadInt(path, "S", "E", 12), 12u);
  // Defaults lose their trailing spaces (all but one) and their quotes.
  EXPECT_EQ(ProfileReadString(path, "S", "missing", "ab  ", 30), "ab");
  EXPECT_EQ(ProfileReadString(path, "S", "missing", "   ", 30), " ");
  EXPECT_EQ(ProfileReadString(path, "S", "missing", "'ab'", 30), "ab");
  EXPECT_EQ(ProfileReadString(path, "S", "missing", "abcdef", 4), "abc");
  EXPECT_EQ(ProfileReadString(dir.File("none.ini"), "S", "K", "'x' ", 30), "x");
}

TEST(ProfileFile, AFailedReplacementLeavesTheOldFile) {
  ScratchDirectory dir;
  const std::string path = dir.File("keep.ini");
  WriteBytes(path, "[S]\r\nK=1\r\n");
  // The temporary file cannot be made where a directory of its name stands.
  std::filesystem::create_directory(path + ".tmp");
  EXPECT_FALSE(ProfileWriteString(path, "S", "K", "2"));
  EXPECT_EQ(ReadBytes(path), "[S]\r\nK=1\r\n");
}

// A FIFO where the settings file belongs is neither waited on (no writer
// ever comes) nor replaced: the defaults hold, and a write says it failed.
TEST(ProfileFile, AFifoInTheFilesPlaceIsNeitherWaitedOnNorReplaced) {
  ScratchDirectory dir;
  const std::string path = dir.File("Tessor.ini");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(ProfileReadInt(path, "S", "K", 9), 9u);
  EXPECT_FALSE(ProfileWriteString(path, "S", "K", "6"));
  EXPECT_TRUE(std::filesystem::is_fifo(path));
}

TEST(ProfileFile, AUtf16FileIsReadAsNoKeysAndNeverRewritten) {
  // "[S]\r\nK=5\r\n" as Notepad saves it in "Unicode" (little endian) and big endian.
  auto utf16 = [](const std::string& bom, bool littleEndian) {
    std::string bytes = bom;
    for (char c : std::string("[S]\r\nK=5\r\n")) bytes += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
    return bytes;
  };
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"UTF-16 little endian", utf16("\xFF\xFE", true)},
      {"UTF-16 big endian", utf16("\xFE\xFF", false)},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    const std::string path = dir.File("wide.ini");
    WriteBytes(path, c.bytes);
    EXPECT_EQ(ProfileReadInt(path, "S", "K", 9), 9u) << c.what;
    EXPECT_FALSE(ProfileWriteString(path, "S", "K", "6")) << c.what;
    EXPECT_FALSE(ProfileWriteString(path, "T", "L", "1")) << c.what;
    EXPECT_EQ(ReadBytes(path), c.bytes) << c.what << ": the file keeps every byte";
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << c.what;
  }
}

TEST(ProfileFile, AStaleTemporaryFileIsReplacedAndNoneIsLeft) {
  ScratchDirectory dir;
  const std::string path = dir.File("t.ini");
  WriteBytes(path + ".tmp", "half a fi");
  EXPECT_TRUE(ProfileWriteString(path, "S", "K", "1"));
  EXPECT_EQ(ReadBytes(path), "[S]\r\nK=1\r\n");
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(ProfileFile, AWriterKilledAtAnyMomentLeavesAWholeFile) {
  ScratchDirectory dir;
  const std::string path = dir.File("kill.ini");
  // A large file, so that one write takes long enough to be interrupted.
  std::string lines = "[S]\r\nK=a\r\n";
  for (int i = 0; i < 30000; ++i) lines += "Key" + std::to_string(i) + "=" + std::string(20, 'x') + "\r\n";
  WriteBytes(path, lines);
  const std::string withA = ReadBytes(path);
  std::string withB = withA;
  withB.replace(withB.find("K=a"), 3, "K=b");
  for (int round = 0; round < 5; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) {
        // The child only keeps writing until it is killed; the parent judges the file.
        (void)ProfileWriteString(path, "S", "K", "b");
        (void)ProfileWriteString(path, "S", "K", "a");
      }
    }
    usleep(20000 + 15000 * round);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::string text = ReadBytes(path);
    EXPECT_TRUE(text == withA || text == withB) << "round " << round << ": " << text.size() << " bytes";
  }
}

TEST(ProfileFile, TextsLongerThanThePlatformTakesAreNotWritten) {
  ScratchDirectory dir;
  const std::string path = dir.File("long.ini");
  WriteBytes(path, "[S]\r\nK=1\r\n");
  EXPECT_FALSE(ProfileWriteString(path, "S", "K", std::string(32767, 'v')));
  EXPECT_FALSE(ProfileWriteString(path, std::string(32767, 's'), "K", "2"));
  EXPECT_EQ(ReadBytes(path), "[S]\r\nK=1\r\n");
  EXPECT_TRUE(ProfileWriteString(path, "S", "K", std::string(32766, 'v')));
  EXPECT_EQ(ReadBytes(path), "[S]\r\nK=" + std::string(32766, 'v') + "\r\n");
}

TEST(ProfileFile, OnlyAsciiLettersMatchWithoutRegardToCase) {
  ScratchDirectory dir;
  const std::string path = dir.File("case.ini");
  WriteBytes(path, "[caf\xE9]\r\n\xC9t\xE9=1\r\n[Speed]\r\nplayspeed:=3\r\n");
  EXPECT_EQ(ProfileReadString(path, "CAF\xC9", "\xC9t\xE9", "d", 100), "d");
  EXPECT_EQ(ProfileReadString(path, "caf\xE9", "\xC9t\xE9", "d", 100), "1");
  EXPECT_EQ(ProfileReadString(path, "SPEED", "PlaySpeed:", "d", 100), "3");
}

TEST(ProfileFile, APathThatCannotBeReadGivesTheDefaultAsItIsAndIsNotWritten) {
  ScratchDirectory dir;
  const std::string path = dir.File("folder.ini");
  std::filesystem::create_directory(path);
  EXPECT_EQ(ProfileReadString(path, "S", "K", "'quoted'  ", 100), "'quoted'");
  EXPECT_EQ(ProfileReadInt(path, "S", "K", 7), 7u);
  EXPECT_FALSE(ProfileWriteString(path, "S", "K", "1"));
  EXPECT_TRUE(std::filesystem::is_directory(path));
}
