// Pixel images to and from platform bitmaps, captures and snapshot copies.
#include "platform/win32/GdiImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/win32/GdiTestBitmaps.h"
#include "tests/support/win32/PaintedWindow.h"
#include "platform/win32/GdiHandles.h"
#include "tests/support/PixelFixtures.h"

using namespace orvix;
using namespace orvix::testing;
using orvix::win32::Bitmap;

namespace {

// Keeps only the top five bits of every channel: what a 16-bit bitmap can hold.
CxImage Quantised(CxImage image) {
  for (std::uint32_t y = 0; y < image.GetHeight(); ++y) {
    std::uint8_t* row = image.StoredRow(y);
    for (std::uint32_t i = 0; i < 3 * image.GetWidth(); ++i) row[i] &= 0xF8;
  }
  return image;
}

int LargestChannelDifference(const CxImage& a, const CxImage& b) {
  int largest = 0;
  for (std::uint32_t y = 0; y < a.GetHeight(); ++y) {
    for (std::uint32_t i = 0; i < 3 * a.GetWidth(); ++i) {
      largest = std::max(largest, std::abs(a.StoredRow(y)[i] - b.StoredRow(y)[i]));
    }
  }
  return largest;
}

}  // namespace

TEST(FillFromBitmap, EveryTrueColourSourceBecomesA24BitImage) {
  // 16-bit sources keep five bits per channel; GDI may widen them either by
  // shifting or by repeating the top bits, so allow what the low bits can add.
  const CxImage picture = Quantised(NoisePicture(13, 9, 1));
  struct Case {
    const char* name;
    HBITMAP bitmap;
    int allowedDifference;
  } cases[] = {
      {"16-bit DIB section", MakeDibSection(picture, 16), 7},
      {"24-bit DIB section", MakeDibSection(picture, 24), 0},
      {"32-bit DIB section", MakeDibSection(picture, 32), 0},
      {"16-bit device bitmap", MakeDeviceBitmap(picture, 16), 7},
      {"32-bit device bitmap", MakeDeviceBitmap(picture, 32), 0},
      {"screen-compatible bitmap", MakeDeviceBitmap(picture, 0), 0},
  };
  for (const Case& c : cases) {
    Bitmap owned(c.bitmap);
    ASSERT_TRUE(owned) << c.name;
    CxImage image;
    ASSERT_TRUE(win32::FillFromBitmap(owned.Get(), image)) << c.name << ": " << image.GetLastError();
    EXPECT_EQ(image.GetBpp(), 24u) << c.name;
    ASSERT_EQ(image.GetWidth(), 13u) << c.name;
    ASSERT_EQ(image.GetHeight(), 9u) << c.name;
    EXPECT_LE(LargestChannelDifference(image, picture), c.allowedDifference) << c.name;
  }
}

TEST(FillFromBitmap, MonochromeSourceKeepsItsDepthAndPalette) {
  const BYTE rows[2 * 2] = {0xA0, 0, 0x40, 0};  // top row 1 0 1 0, bottom row 0 1 0 0
  Bitmap mono(CreateBitmap(4, 2, 1, 1, rows));
  CxImage image;
  ASSERT_TRUE(win32::FillFromBitmap(mono.Get(), image));
  EXPECT_EQ(image.GetBpp(), 1u);
  const RgbQuad white{255, 255, 255, 0}, black{0, 0, 0, 0};
  // y counts stored rows: 1 is the top line.
  EXPECT_EQ(image.GetPixelColor(0, 1), white);
  EXPECT_EQ(image.GetPixelColor(1, 1), black);
  EXPECT_EQ(image.GetPixelColor(2, 1), white);
  EXPECT_EQ(image.GetPixelColor(1, 0), white);
  EXPECT_EQ(image.GetPixelColor(0, 0), black);
}

TEST(FillFromBitmap, NoBitmapGivesAnEmptyImage) {
  CxImage image = NoisePicture(3, 3, 2);
  EXPECT_FALSE(win32::FillFromBitmap(nullptr, image));
  EXPECT_FALSE(image.IsValid());

  HBITMAP gone = MakeDibSection(NoisePicture(3, 3, 3), 24);
  DeleteObject(gone);
  EXPECT_FALSE(win32::FillFromBitmap(gone, image));
  EXPECT_EQ(image.GetWidth(), 0u);
}

TEST(MakeBitmap, GivesADibSectionHoldingACopyOfThePixels) {
  CxImage picture = NoisePicture(17, 5, 4);
  Bitmap bitmap(win32::MakeBitmap(picture));
  ASSERT_TRUE(bitmap);
  DIBSECTION section{};
  ASSERT_EQ(GetObjectA(bitmap.Get(), sizeof section, &section), static_cast<int>(sizeof section));
  EXPECT_EQ(section.dsBm.bmBitsPixel, 24);

  const CxImage before = picture;
  picture.Row(0)[0] ^= 0xFF;  // the bitmap holds a copy, not the image's memory
  CxImage back;
  ASSERT_TRUE(win32::FillFromBitmap(bitmap.Get(), back));
  EXPECT_TRUE(SamePixels(back, before));
}

TEST(MakeBitmap, EmptyImageGivesNoBitmap) {
  CxImage empty;
  EXPECT_EQ(win32::MakeBitmap(empty), nullptr);
}

TEST(LoadResourceBitmap, AbsentIdGivesNoBitmap) {
  EXPECT_EQ(win32::LoadResourceBitmap(4242), nullptr);
  EXPECT_EQ(win32::LoadResourceBitmap(0), nullptr);
  EXPECT_EQ(win32::LoadResourceBitmap(-1), nullptr);
}

TEST(CopyBitmapArea, CopiesTheInclusiveRectangle) {
  const CxImage picture = NoisePicture(40, 30, 5);
  Bitmap snapshot(win32::MakeBitmap(picture));
  struct Case {
    int left, top, right, bottom;
  } cases[] = {{0, 0, 39, 29}, {5, 7, 14, 9}, {0, 0, 0, 0}, {39, 29, 39, 29}};
  for (const Case& c : cases) {
    HBITMAP raw = nullptr;
    EXPECT_TRUE(win32::CopyBitmapArea(snapshot.Get(), c.left, c.top, c.right, c.bottom, raw));
    Bitmap copy(raw);
    CxImage image;
    ASSERT_TRUE(win32::FillFromBitmap(copy.Get(), image)) << c.left << "," << c.top;
    EXPECT_TRUE(SamePixels(image, Cut(picture, c.left, c.top, c.right - c.left + 1, c.bottom - c.top + 1)))
        << c.left << "," << c.top << "," << c.right << "," << c.bottom;
  }
}

TEST(CopyBitmapArea, AreaReachingOutsideIsFullSizeWithTheInsideCopied) {
  const CxImage picture = NoisePicture(20, 20, 6);
  Bitmap snapshot(win32::MakeBitmap(picture));
  HBITMAP raw = nullptr;
  EXPECT_TRUE(win32::CopyBitmapArea(snapshot.Get(), 15, 12, 24, 21, raw));
  Bitmap copy(raw);
  CxImage image;
  ASSERT_TRUE(win32::FillFromBitmap(copy.Get(), image));
  ASSERT_EQ(image.GetWidth(), 10u);
  ASSERT_EQ(image.GetHeight(), 10u);
  const CxImage inside = Cut(picture, 15, 12, 5, 8);
  for (int r = 0; r < 8; ++r) EXPECT_EQ(std::memcmp(image.Row(r), inside.Row(r), 15), 0) << r;
}

TEST(CopyBitmapArea, EmptyRectangleOrNoSnapshotStillAnswersTrue) {
  Bitmap snapshot(win32::MakeBitmap(NoisePicture(8, 8, 7)));
  HBITMAP raw = reinterpret_cast<HBITMAP>(1);
  EXPECT_TRUE(win32::CopyBitmapArea(snapshot.Get(), 5, 5, 4, 5, raw));
  EXPECT_EQ(raw, nullptr);
  EXPECT_TRUE(win32::CopyBitmapArea(nullptr, 0, 0, 3, 3, raw));
  Bitmap copy(raw);
  BITMAP info{};
  ASSERT_TRUE(GetObjectA(copy.Get(), sizeof info, &info));
  EXPECT_EQ(info.bmWidth, 4);
}

TEST(CaptureScreenBitmap, CopiesWhatAWindowShows) {
  const CxImage picture = NoisePicture(60, 40, 8);
  PaintedWindow window(picture, 200, 150);
  struct Case {
    const char* name;
    HWND source;
    int left, top;  // of the picture in the source's coordinates
  } cases[] = {{"desktop window", GetDesktopWindow(), 200, 150},
               {"no window: the screen's context", nullptr, 200, 150},
               {"painted window", window.Handle(), 0, 0}};
  for (const Case& c : cases) {
    HBITMAP raw = nullptr;
    EXPECT_TRUE(win32::CaptureScreenBitmap(c.source, c.left + 10, c.top + 5, c.left + 29, c.top + 24, raw)) << c.name;
    Bitmap capture(raw);
    CxImage image;
    ASSERT_TRUE(win32::FillFromBitmap(capture.Get(), image)) << c.name;
    EXPECT_TRUE(SamePixels(image, Cut(picture, 10, 5, 20, 20))) << c.name;
  }
}

TEST(CaptureScreenBitmap, SinglePointIsOnePixel) {
  HBITMAP raw = nullptr;
  EXPECT_TRUE(win32::CaptureScreenBitmap(GetDesktopWindow(), 0, 0, 0, 0, raw));
  Bitmap capture(raw);
  BITMAP info{};
  ASSERT_TRUE(GetObjectA(capture.Get(), sizeof info, &info));
  EXPECT_EQ(info.bmWidth, 1);
  EXPECT_EQ(info.bmHeight, 1);
}

TEST(CaptureScreenBitmap, EmptyRectangleFailsWithNoBitmap) {
  HBITMAP raw = reinterpret_cast<HBITMAP>(1);
  EXPECT_FALSE(win32::CaptureScreenBitmap(GetDesktopWindow(), 10, 10, 9, 20, raw));
  EXPECT_EQ(raw, nullptr);
}
