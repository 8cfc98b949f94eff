// The real program's menu commands that call the support library, under
// Wine: the program runs with a stand-in Kestrel.dll that only writes down
// each call it gets (kestrel-calls.txt beside it), so that every command is
// seen to call its own function.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ScratchDirectory.h"
#include "tests/support/win32/OrvixProgram.h"
#include "tests/support/win32/WaitFor.h"

namespace orvix::testing {
namespace {

// The recording Kestrel.dll in kestrel-recorder\ beside this test program.
std::string RecordingKestrel() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir(path, length);
  dir = dir.substr(0, dir.find_last_of("\\/") + 1);
  return ReadBytes(dir + "kestrel-recorder\\Kestrel.dll");
}

int Lines(const std::string& text) {
  int count = 0;
  for (char c : text) count += c == '\n';
  return count;
}

TEST(MenuOnProgram, EachSupportLibraryCommandCallsItsOwnFunction) {
  const std::string recorder = RecordingKestrel();
  ASSERT_FALSE(recorder.empty()) << "no recording Kestrel.dll beside the tests";
  OrvixProgram program("", {{"Kestrel.dll", recorder}});
  ASSERT_NE(program.Window(), nullptr) << "waited for the main window";
  const std::string calls = program.File("kestrel-calls.txt");
  struct Case {
    int command;
    const char* call;
  } const cases[] = {
      {32772, "RequestAFeature"},          // Options, "Request a feature"
      {32775, "Forum"},                    // Help, "Website"
      {32781, "HelpFile"},                 // Help, "Instructions"
      {32777, "BugReport hlpmenu null"},  // Help, "Submit a bug report": no game located
  };
  std::string expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    program.PostMenuCommand(c.command);
    expected += std::string(c.call) + "\r\n";
    ASSERT_TRUE(WaitUntil([&] { return Lines(ReadBytes(calls)) >= Lines(expected); }))
        << "waited for the call of command " << c.command;
    EXPECT_EQ(ReadBytes(calls), expected);
  }
}

}  // namespace
}  // namespace orvix::testing
