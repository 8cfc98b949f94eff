// Every operation gives back each DC and GDI object it made, on every path.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/win32/GdiSearch.h"
#include "tests/support/win32/GdiTestBitmaps.h"
#include "tests/support/win32/PaintedWindow.h"
#include "platform/win32/GdiHandles.h"
#include "platform/win32/GdiImage.h"
#include "platform/win32/ResourceTemplates.h"
#include "platform/win32/Win32Desktop.h"
#include "tests/support/PixelFixtures.h"

using namespace orvix;
using namespace orvix::testing;
using orvix::win32::Bitmap;

namespace {

// One round of every operation, on successful and failing paths alike; false
// when something that must work did not (as it would once handles run out).
bool RunEveryOperation(HBITMAP snapshot, HBITMAP tmpl) {
  bool ok = true;
  CxImage image;
  ok &= win32::FillFromBitmap(snapshot, image);
  (void)win32::FillFromBitmap(nullptr, image);  // fails by design: only its release path counts here

  HBITMAP made = win32::MakeBitmap(Filled(3, 3, 0x123456));
  ok &= made != nullptr;
  DeleteObject(made);

  HBITMAP raw = nullptr;
  ok &= win32::CaptureScreenBitmap(GetDesktopWindow(), 5, 5, 12, 9, raw);
  ok &= raw != nullptr;
  DeleteObject(raw);
  (void)win32::CaptureScreenBitmap(GetDesktopWindow(), 5, 5, 4, 9, raw);  // empty area: fails by design

  win32::CopyBitmapArea(snapshot, 2, 2, 9, 7, raw);
  ok &= raw != nullptr;
  DeleteObject(raw);
  win32::CopyBitmapArea(snapshot, -5, -5, 40, 40, raw);  // reaching outside
  ok &= raw != nullptr;
  DeleteObject(raw);

  POINT found{};
  ok &= GdiFindTemplate(snapshot, tmpl, found);
  ok &= GdiCountColour(snapshot, 0x000000, 255) == 30 * 20;

  HBITMAP source = win32::MakeBitmap(Filled(4, 4, 0x0096FF));
  HBITMAP result = source;
  ok &= GdiIsolateColour(source, 0x0096FF, 0, result, 0);  // releases the source
  DeleteObject(result);

  DeleteObject(win32::LoadResourceBitmap(4242));
  win32::ResourceTemplates templates;
  // A template that is not there: only that its failure path releases what it took.
  (void)templates.Load(4242, image);

  win32::Win32Desktop desktop;
  ok &= desktop.CaptureScreen(PixelArea{0, 0, 6, 6}, image);
  return ok;
}

// Holds GDI objects until the process can make hardly any more, leaving only
// `headroom` free: then a leak of even one object per round runs out within
// `headroom` rounds. (Windows counts a process's GDI objects, but Wine's
// GetGuiResources answers 0, so the free room is what shows a leak.)
class GdiObjectsExhausted {
 public:
  explicit GdiObjectsExhausted(int headroom) {
    for (int i = 0; i < kCap; ++i) {
      HBITMAP filler = CreateBitmap(1, 1, 1, 1, nullptr);
      if (!filler) break;
      fillers_.push_back(filler);
    }
    for (int i = 0; i < headroom && !fillers_.empty(); ++i) {
      DeleteObject(fillers_.back());
      fillers_.pop_back();
    }
  }
  ~GdiObjectsExhausted() {
    for (HBITMAP filler : fillers_) DeleteObject(filler);
  }
  GdiObjectsExhausted(const GdiObjectsExhausted&) = delete;
  GdiObjectsExhausted& operator=(const GdiObjectsExhausted&) = delete;
  bool ReachedTheLimit() const { return fillers_.size() < static_cast<std::size_t>(kCap); }

 private:
  static constexpr int kCap = 200000;
  std::vector<HBITMAP> fillers_;
};

}  // namespace

TEST(GdiRelease, EveryOperationReleasesWhatItMakes) {
  const CxImage picture = NoisePicture(30, 20, 41);
  Bitmap snapshot(win32::MakeBitmap(picture));
  Bitmap tmpl(win32::MakeBitmap(Cut(picture, 3, 4, 5, 5)));
  ASSERT_TRUE(RunEveryOperation(snapshot.Get(), tmpl.Get()));  // first-use allocations happen here
  const DWORD before = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);

  constexpr int kHeadroom = 300;
  int failedRound = -1;
  {
    GdiObjectsExhausted exhausted(kHeadroom);
    ASSERT_TRUE(exhausted.ReachedTheLimit());
    for (int round = 0; round < 2 * kHeadroom && failedRound < 0; ++round) {
      if (!RunEveryOperation(snapshot.Get(), tmpl.Get())) failedRound = round;
    }
  }
  EXPECT_EQ(failedRound, -1);
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), before);
}
