// The release zip as a user unpacks it: tools/run-tests.sh unpacks the zip of
// `make dist` into a folder whose name has spaces and names the unpacked
// program folder in ORVIX_UNPACKED_DIR. It holds exactly what ships, carries
// the version, and its Orvix.exe starts from there.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "orvix_version.h"
#include "tests/support/win32/OrvixProgram.h"
#include "tests/support/win32/ProgramRunner.h"

namespace orvix::testing {
namespace {

std::string UnpackedDirectory() {
  const char* dir = std::getenv("ORVIX_UNPACKED_DIR");
  return dir ? dir : "";
}

// The file version in a program's version resource, e.g. "2.3.0.0".
std::string FileVersionOf(const std::string& path) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  if (!size) return "";
  std::vector<char> data(size);
  if (!GetFileVersionInfoA(path.c_str(), 0, size, data.data())) return "";
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &length) || !info) return "";
  return std::to_string(HIWORD(info->dwFileVersionMS)) + "." + std::to_string(LOWORD(info->dwFileVersionMS)) + "." +
         std::to_string(HIWORD(info->dwFileVersionLS)) + "." + std::to_string(LOWORD(info->dwFileVersionLS));
}

TEST(ReleasePackage, UnpackedZipHoldsExactlyWhatShipsAndItsProgramStarts) {
  const std::string dir = UnpackedDirectory();
  if (dir.empty()) GTEST_SKIP() << "ORVIX_UNPACKED_DIR is not set (tools/run-tests.sh sets it)";
  EXPECT_NE(dir.find(' '), std::string::npos) << dir;
  // The folder in the zip is named with the version.
  EXPECT_NE(dir.find(std::string("Corvana-Orvix-") + ORVIX_VERSION_FULL), std::string::npos) << dir;

  std::set<std::string> names;
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((dir + "\\*").c_str(), &found);
  ASSERT_NE(search, INVALID_HANDLE_VALUE) << dir;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") names.insert(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  const std::set<std::string> shipped = {"Orvix.exe",      "Kestrel.dll",        "Orvix-Instructions.html",
                                         "Tessor.wav",     "orvix-scan.exe",     "orvix-gamehost.exe",
                                         "ReadMe.txt"};
  EXPECT_EQ(names, shipped);

  EXPECT_EQ(FileVersionOf(dir + "\\Orvix.exe"), ORVIX_FILE_VERSION);

  OrvixProgram program = OrvixProgram::InPlace(dir);
  EXPECT_NE(program.Window(), nullptr) << "waited for the main window of " << dir << "\\Orvix.exe";
}

}  // namespace
}  // namespace orvix::testing
