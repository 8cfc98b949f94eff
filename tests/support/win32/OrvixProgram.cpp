#include "tests/support/win32/OrvixProgram.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/win32/GdiHandles.h"
#include "platform/win32/GdiImage.h"
#include "screen/image/BmpFile.h"
#include "tests/support/win32/ProgramRunner.h"
#include "tests/support/win32/WaitFor.h"

namespace orvix::testing {

namespace {
struct FindByProcess {
  DWORD processId;
  HWND found;
};

BOOL CALLBACK FindMainWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<FindByProcess*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // The program's one shown dialog without an owner; its caption is for the tests to check.
  char cls[16] = {};
  GetClassNameA(window, cls, sizeof cls);
  if (owner == search->processId && IsWindowVisible(window) && std::string(cls) == "#32770" &&
      !GetWindow(window, GW_OWNER)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}
}  // namespace

OrvixProgram::OrvixProgram(const std::string& settings, const std::vector<std::pair<std::string, std::string>>& files) {
  const std::string exe = directory_.File("Orvix.exe");
  if (!CopyFileA((DistDirectory() + "Orvix.exe").c_str(), exe.c_str(), FALSE)) return;
  // What ships beside the program goes with it: the support library it imports and the sound.
  for (const char* file : {"Kestrel.dll", "Tessor.wav", "Orvix-Instructions.html"})
    CopyFileA((DistDirectory() + file).c_str(), directory_.File(file).c_str(), FALSE);
  if (!settings.empty()) WriteBytes(directory_.File("Tessor.ini"), settings);
  for (const auto& [name, bytes] : files) {
    const std::filesystem::path path = directory_.Path() / name;
    std::filesystem::create_directories(path.parent_path());
    WriteBytes(path.string(), bytes);
  }
  Start(exe, directory_.Path().string());
}

OrvixProgram OrvixProgram::InPlace(const std::string& directory) { return OrvixProgram(InPlaceTag{}, directory); }

OrvixProgram::OrvixProgram(InPlaceTag, const std::string& directory) { Start(directory + "\\Orvix.exe", directory); }

void OrvixProgram::Start(const std::string& exe, const std::string& dir) {
  std::string command = "\"" + exe + "\"";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  started_ = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &process_);
  if (!started_) return;
  WaitUntil([this] {
    FindByProcess search{process_.dwProcessId, nullptr};
    EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&search));
    window_ = search.found;
    return window_ != nullptr;
  });
}

OrvixProgram::~OrvixProgram() {
  if (!started_) return;
  if (window_ && IsWindow(window_)) PostMessageA(window_, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process_.hProcess, kWaitMs) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
  WaitForSingleObject(process_.hProcess, kWaitMs);  // the copy can be deleted once the process is gone
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

RECT OrvixProgram::ControlRect(int id) const {
  RECT r{};
  if (!GetWindowRect(Control(id), &r)) ADD_FAILURE() << "no rectangle for control " << id;
  MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

RECT OrvixProgram::ClientRect() const {
  RECT r{};
  GetClientRect(window_, &r);
  return r;
}

void OrvixProgram::Command(int id) const {
  SendMessageA(window_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Control(id)));
}

void OrvixProgram::PostMenuCommand(int id) const { PostMessageA(window_, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

namespace {
BOOL CALLBACK ChildPainted(HWND child, LPARAM allPainted) {
  if (GetUpdateRect(child, nullptr, FALSE)) *reinterpret_cast<bool*>(allPainted) = false;
  return TRUE;
}

// No part of the window or its controls waits to be painted.
bool Painted(HWND window) {
  bool all = !GetUpdateRect(window, nullptr, FALSE);
  EnumChildWindows(window, ChildPainted, reinterpret_cast<LPARAM>(&all));
  return all;
}
}  // namespace

CxImage CapturePaintedClient(HWND window) {
  if (!BringToFront(window)) return CxImage();
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  if (!WaitUntil([&] { return Painted(window); })) return CxImage();
  return CaptureClient(window);
}

CxImage CaptureClient(HWND window) {
  CxImage image;
  if (!BringToFront(GetAncestor(window, GA_ROOT))) return image;
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  HBITMAP bitmap = nullptr;
  const bool captured = win32::CaptureScreenBitmap(nullptr, origin.x, origin.y, origin.x + client.right - 1,
                                                   origin.y + client.bottom - 1, bitmap);
  win32::Bitmap owned(bitmap);
  // A failed capture or read leaves the image empty, which every check of it rejects.
  if (captured && owned) (void)win32::FillFromBitmap(owned.Get(), image);
  return image;
}

void SaveArtifact(const CxImage& image, const std::string& name) {
  std::string out = DistDirectory() + "..\\out";
  CreateDirectoryA(out.c_str(), nullptr);
  // A screenshot is only for a person to look at; the test has judged the picture already.
  (void)SaveBmpFile(out + "\\" + name + ".bmp", image);
}

std::uint32_t PixelAt(const CxImage& image, int x, int y) {
  const std::uint8_t* p = image.Row(static_cast<std::uint32_t>(y)) + 3 * x;
  return static_cast<std::uint32_t>(p[2]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[0]) << 16);
}

int CountDarkPixels(const CxImage& image, const RECT& area, int limit) {
  int count = 0;
  for (int y = std::max(0L, area.top); y < std::min<long>(area.bottom, image.GetHeight()); ++y)
    for (int x = std::max(0L, area.left); x < std::min<long>(area.right, image.GetWidth()); ++x) {
      const std::uint32_t p = PixelAt(image, x, y);
      if ((p & 0xFF) < static_cast<unsigned>(limit) && ((p >> 8) & 0xFF) < static_cast<unsigned>(limit) &&
          ((p >> 16) & 0xFF) < static_cast<unsigned>(limit))
        ++count;
    }
  return count;
}

}  // namespace orvix::testing
