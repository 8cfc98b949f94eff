// The real program (dist\Orvix.exe) for the Windows tests: copied with its
// start-up sound and support library into a scratch directory, so that its Tessor.ini is the test's
// own, started, found by its main window, and closed again when destroyed.
#pragma once
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "screen/image/CxImage.h"
#include "tests/support/ScratchDirectory.h"

namespace orvix::testing {

class OrvixProgram {
 public:
  // `settings` is written as Tessor.ini beside the copy first (none when empty);
  // `files` (name relative to the copy, e.g. "templates\\998.bmp", and bytes) too.
  explicit OrvixProgram(const std::string& settings = "",
                        const std::vector<std::pair<std::string, std::string>>& files = {});
  // Runs <directory>\Orvix.exe where it is, with that directory as the current one.
  static OrvixProgram InPlace(const std::string& directory);
  ~OrvixProgram();
  OrvixProgram(const OrvixProgram&) = delete;
  OrvixProgram& operator=(const OrvixProgram&) = delete;

  // Null when the program did not show its main window in time.
  HWND Window() const { return window_; }
  HWND Control(int id) const { return GetDlgItem(window_, id); }
  // The program's process, with full access (to place data in its memory, say).
  HANDLE Process() const { return process_.hProcess; }
  // A control's rectangle in the main window's client coordinates.
  RECT ControlRect(int id) const;
  RECT ClientRect() const;
  void Command(int id) const;
  // A menu command posted as the menu would send it; the program may answer
  // it with a modal dialog, so nothing here waits for it.
  void PostMenuCommand(int id) const;
  // A file in the program's directory (Tessor.ini, say).
  std::string File(const std::string& name) const { return directory_.File(name); }

 private:
  struct InPlaceTag {};
  OrvixProgram(InPlaceTag, const std::string& directory);
  void Start(const std::string& exe, const std::string& directory);

  ScratchDirectory directory_;
  PROCESS_INFORMATION process_{};
  bool started_ = false;
  HWND window_ = nullptr;
};

// The window's client area as it is on the screen (the window is brought to
// the front first); empty when it cannot be read.
CxImage CaptureClient(HWND window);
// The window's client area once it is in front and nothing in it is left to
// paint. (Without a window manager on the test display nobody draws the
// frames, so a picture of the whole window would show what lies under them.)
CxImage CapturePaintedClient(HWND window);
// Saves a capture under out\ of the source tree as <name>.bmp (a test artifact).
void SaveArtifact(const CxImage& image, const std::string& name);
// Counts the pixels of `image` inside the rectangle whose channels are all below `limit`.
int CountDarkPixels(const CxImage& image, const RECT& area, int limit = 80);
// The pixel (x, y) of a top-down image as 0x00BBGGRR.
std::uint32_t PixelAt(const CxImage& image, int x, int y);

}  // namespace orvix::testing
