#include "tests/support/win32/ProgramRunner.h"

#include "tests/support/win32/WaitFor.h"

#include <fstream>
#include <sstream>

namespace orvix::testing {

std::string DistDirectory() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir(path);
  dir = dir.substr(0, dir.find_last_of("\\/"));  // ...\dist-tests
  dir = dir.substr(0, dir.find_last_of("\\/"));  // the tree
  return dir + "\\dist\\";
}

bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path);  // text mode: the log's CR LF line ends read as LF
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {
// Closes a handle on every way out.
struct Handle {
  HANDLE h = nullptr;
  ~Handle() {
    if (h) CloseHandle(h);
  }
};
}  // namespace

namespace {
// Runs the program with its standard output into one pipe and, when `errors`
// is given, its error output into another; reads both until it ends.
bool Run(const std::string& commandLine, std::string& output, std::string* errors, DWORD timeoutMs,
         const std::string& directory) {
  output.clear();
  if (errors) errors->clear();
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  Handle readEnd, writeEnd, errorRead, errorWrite;
  if (!CreatePipe(&readEnd.h, &writeEnd.h, &inherit, 0)) return false;
  SetHandleInformation(readEnd.h, HANDLE_FLAG_INHERIT, 0);
  if (errors) {
    if (!CreatePipe(&errorRead.h, &errorWrite.h, &inherit, 0)) return false;
    SetHandleInformation(errorRead.h, HANDLE_FLAG_INHERIT, 0);
  }
  STARTUPINFOA si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = writeEnd.h;
  si.hStdError = errors ? errorWrite.h : GetStdHandle(STD_ERROR_HANDLE);
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION pi{};
  std::string command = commandLine;
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      directory.empty() ? nullptr : directory.c_str(), &si, &pi))
    return false;
  Handle process{pi.hProcess}, thread{pi.hThread};
  // The child holds its own copies; reading ends when it exits.
  CloseHandle(writeEnd.h);
  writeEnd.h = nullptr;
  if (errorWrite.h) {
    CloseHandle(errorWrite.h);
    errorWrite.h = nullptr;
  }
  // Reads what is there; false once the pipe is closed and empty.
  const auto drain = [](HANDLE pipe, std::string& into) {
    DWORD available = 0;
    if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) return false;
    char buffer[4096];
    while (available) {
      DWORD got = 0;
      if (!ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) || got == 0) return false;
      into.append(buffer, got);
      if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) return false;
    }
    return true;
  };
  const DWORD start = GetTickCount();
  bool outOpen = true, errorOpen = errors != nullptr;
  while (outOpen || errorOpen) {
    if (outOpen) outOpen = drain(readEnd.h, output);
    if (errorOpen) errorOpen = drain(errorRead.h, *errors);
    if (GetTickCount() - start > timeoutMs) {
      TerminateProcess(process.h, 1);
      return false;
    }
    if (outOpen || errorOpen) Sleep(20);
  }
  return WaitForSingleObject(process.h, 5000) == WAIT_OBJECT_0;
}
}  // namespace

bool RunAndCapture(const std::string& commandLine, std::string& output, DWORD timeoutMs) {
  return Run(commandLine, output, nullptr, timeoutMs, "");
}

bool RunAndCapture(const std::string& commandLine, std::string& output, std::string& errors, DWORD timeoutMs,
                   const std::string& directory) {
  return Run(commandLine, output, &errors, timeoutMs, directory);
}

GameHostProcess::GameHostProcess(const std::string& options) {
  static int count = 0;
  ++count;
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string id = std::to_string(GetCurrentProcessId()) + "-" + std::to_string(count);
  title_ = "Corvana scan test " + id;
  log_ = std::string(temp) + "orvix-scan-test-" + id + ".log";
  std::string command = "\"";
  command += DistDirectory();
  command += "orvix-gamehost.exe\" --log \"";
  command += log_;
  command += "\" --title \"";
  command += title_;
  command += "\" ";
  command += options;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  started_ = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &process_);
  // The host logs its start line once its window exists and is shown.
  if (started_ && WaitUntil([this] { return Log().find("start window=") != std::string::npos; }))
    window_ = FindWindowA(nullptr, title_.c_str());
}

GameHostProcess::~GameHostProcess() {
  if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
  if (started_) {
    if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  DeleteFileA(log_.c_str());
}

bool GameHostProcess::WaitForLog(const std::string& text) const {
  return WaitUntil([&] { return Log().find(text) != std::string::npos; });
}

void GameHostProcess::PostClick(int x, int y) const {
  PostMessageA(window_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageA(window_, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

}  // namespace orvix::testing
