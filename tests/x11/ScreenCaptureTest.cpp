// Screen captures compared pixel for pixel with a picture the test put on the
// screen, through shared memory, XGetImage and the desktop's own choice.
#include <gtest/gtest.h>

#include <memory>

#include "platform/x11/ScreenCapture.h"
#include "screen/image/CxImage.h"

// Xlib last: its macros (None, Bool, ...) would clash with names in the headers above.
#include "tests/x11/X11TestSupport.h"

using namespace orvix;
using namespace orvix::x11test;
using orvix::x11::CaptureMethod;
using orvix::x11::ScreenCapture;

namespace {

constexpr int kPictureWidth = 61;  // odd sizes: no row is a whole number of words
constexpr int kPictureHeight = 37;

Rgb PixelOf(const CxImage& image, int x, int y) {
  const std::uint8_t* p = image.Row(static_cast<std::uint32_t>(y)) + 3 * x;
  return Rgb{p[2], p[1], p[0]};
}

// Counts the pixels of the capture that differ from the picture placed at
// (pictureLeft, pictureTop) of the capture; outside the picture, black is expected.
int Mismatches(const CxImage& image, int pictureLeft, int pictureTop, bool blackOutside, std::string& first) {
  int wrong = 0;
  for (int y = 0; y < static_cast<int>(image.GetHeight()); ++y) {
    for (int x = 0; x < static_cast<int>(image.GetWidth()); ++x) {
      const int px = x - pictureLeft, py = y - pictureTop;
      const bool inPicture = px >= 0 && py >= 0 && px < kPictureWidth && py < kPictureHeight;
      if (!inPicture && !blackOutside) continue;
      const Rgb want = inPicture ? PatternColour(px, py) : Rgb{};
      const Rgb got = PixelOf(image, x, y);
      if (got == want) continue;
      if (wrong++ == 0)
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(got.red) + "," +
                std::to_string(got.green) + "," + std::to_string(got.blue) + ", wanted " + std::to_string(want.red) +
                "," + std::to_string(want.green) + "," + std::to_string(want.blue);
    }
  }
  return wrong;
}

class X11ScreenCapture : public ::testing::TestWithParam<CaptureMethod> {
 protected:
  void SetUp() override {
    desktop_ = OpenDesktop();
    ASSERT_TRUE(desktop_);
    // One capture object per test, as the desktop keeps one: later captures reuse what earlier ones set up.
    if (GetParam() != CaptureMethod::Automatic)
      capture_ = std::make_unique<ScreenCapture>(desktop_->NativeDisplay(), GetParam());
  }
  bool Capture(const PixelArea& area, CxImage& out) {
    return capture_ ? capture_->Capture(area, out) : desktop_->CaptureScreen(area, out);
  }

 private:
  std::unique_ptr<X11Desktop> desktop_;
  std::unique_ptr<ScreenCapture> capture_;  // declared last: ends before the desktop's connection
};

WindowOptions Picture(int left, int top) {
  WindowOptions options;
  options.rect = {left, top, left + kPictureWidth, top + kPictureHeight};
  options.overrideRedirect = true;
  options.pattern = true;
  options.title = "picture";
  return options;
}

}  // namespace

TEST_P(X11ScreenCapture, CopiesTheScreenPixelForPixel) {
  TestDisplay display;
  TestWindow picture(display, Picture(200, 150));
  picture.Show();
  CxImage image;
  // The picture exactly, then the picture inside a larger area.
  ASSERT_TRUE(Capture({200, 150, 200 + kPictureWidth - 1, 150 + kPictureHeight - 1}, image));
  ASSERT_EQ(image.GetWidth(), static_cast<std::uint32_t>(kPictureWidth));
  ASSERT_EQ(image.GetHeight(), static_cast<std::uint32_t>(kPictureHeight));
  ASSERT_EQ(image.GetBpp(), 24u);
  std::string first;
  EXPECT_EQ(Mismatches(image, 0, 0, false, first), 0) << first;
  ASSERT_TRUE(Capture({190, 147, 270, 200}, image));
  EXPECT_EQ(image.GetWidth(), 81u);
  EXPECT_EQ(image.GetHeight(), 54u);
  EXPECT_EQ(Mismatches(image, 10, 3, false, first), 0) << first;
  // Smaller again, and narrower than any row before: rows must not run on at an earlier width.
  ASSERT_TRUE(Capture({205, 160, 211, 170}, image));
  EXPECT_EQ(image.GetWidth(), 7u);
  EXPECT_EQ(Mismatches(image, -5, -10, false, first), 0) << first;
}

TEST_P(X11ScreenCapture, LeavesThePartOffTheScreenBlack) {
  TestDisplay display;
  const int screenWidth = DisplayWidth(display.Get(), DefaultScreen(display.Get()));
  const int screenHeight = DisplayHeight(display.Get(), DefaultScreen(display.Get()));
  // Pictures in the top-left and bottom-right corners, captured with a margin beyond the screen.
  TestWindow topLeft(display, Picture(0, 0));
  TestWindow bottomRight(display, Picture(screenWidth - kPictureWidth, screenHeight - kPictureHeight));
  topLeft.Show();
  bottomRight.Show();
  CxImage image;
  std::string first;
  ASSERT_TRUE(Capture({-12, -7, kPictureWidth - 1, kPictureHeight - 1}, image));
  EXPECT_EQ(Mismatches(image, 12, 7, true, first), 0) << first;
  ASSERT_TRUE(
      Capture({screenWidth - kPictureWidth, screenHeight - kPictureHeight, screenWidth + 4, screenHeight + 9}, image));
  EXPECT_EQ(Mismatches(image, 0, 0, true, first), 0) << first;
  // Wholly off the screen: all black, and nothing failed to be read.
  ASSERT_TRUE(Capture({-100, -100, -91, -91}, image));
  EXPECT_EQ(Mismatches(image, 1000, 1000, true, first), 0) << first;
}

TEST_P(X11ScreenCapture, AnEmptyAreaGivesAnEmptyImageAndFalse) {
  CxImage image;
  EXPECT_FALSE(Capture({10, 10, 9, 20}, image));
  EXPECT_FALSE(image.IsValid());
  EXPECT_FALSE(Capture({INT32_MIN, 0, INT32_MAX, 0}, image));
  EXPECT_FALSE(image.IsValid());
}

INSTANTIATE_TEST_SUITE_P(Methods, X11ScreenCapture,
                         ::testing::Values(CaptureMethod::SharedMemory, CaptureMethod::GetImage,
                                           CaptureMethod::Automatic),
                         [](const ::testing::TestParamInfo<CaptureMethod>& info) {
                           switch (info.param) {
                             case CaptureMethod::SharedMemory: return std::string("SharedMemory");
                             case CaptureMethod::GetImage: return std::string("GetImage");
                             case CaptureMethod::Automatic: return std::string("DesktopChoice");
                           }
                           return std::string("Unknown");
                         });

TEST(X11ScreenCaptureOffer, XvfbOffersSharedMemory) {
  auto desktop = OpenDesktop();
  ASSERT_TRUE(desktop);
  EXPECT_TRUE(ScreenCapture(desktop->NativeDisplay(), CaptureMethod::Automatic).SharedMemoryOffered());
}
