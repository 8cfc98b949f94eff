// One buffer of each 32-bit format, with padded rows, a crop and damaged
// rectangles, into the frame the portal desktop keeps; and the buffers that
// do not hold what they claim, which leave the frame as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/portal/FrameCopy.h"

using namespace orvix::portal;

namespace {

struct Rgb {
  int red, green, blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The test pictures: every pixel differs from its neighbours in every channel.
Rgb First(int x, int y) { return {10 + 20 * x, 200 - 30 * y, 7 * x + 11 * y + 3}; }
Rgb Second(int x, int y) { return {250 - 9 * x, 5 + 13 * y, 100 + x * y}; }

constexpr std::uint8_t kUnused = 0xEE;   // the x or A byte of a pixel
constexpr std::uint8_t kPadding = 0xAB;  // bytes between rows and before the picture

// A buffer laid out as `letters` says, one letter per byte of a pixel, first
// byte first ("BGRx": blue, green, red, unused).
struct Buffer {
  std::vector<std::uint8_t> bytes;
  SourcePicture picture;
};

Buffer Make(SourceFormat format, const std::string& letters, int width, int height, int stride, int offset,
            Rgb (*colour)(int, int)) {
  Buffer buffer;
  buffer.bytes.assign(static_cast<std::size_t>(offset) + static_cast<std::size_t>(stride) * height, kPadding);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgb c = colour(x, y);
      std::uint8_t* p = &buffer.bytes[offset + y * stride + x * 4];
      for (int i = 0; i < 4; ++i) {
        switch (letters[i]) {
          case 'R': p[i] = static_cast<std::uint8_t>(c.red); break;
          case 'G': p[i] = static_cast<std::uint8_t>(c.green); break;
          case 'B': p[i] = static_cast<std::uint8_t>(c.blue); break;
          default: p[i] = kUnused;
        }
      }
    }
  buffer.picture.data = buffer.bytes.data();
  buffer.picture.size = buffer.bytes.size();
  buffer.picture.offset = static_cast<std::size_t>(offset);
  buffer.picture.stride = stride;
  buffer.picture.width = width;
  buffer.picture.height = height;
  buffer.picture.format = format;
  return buffer;
}

// What the frame should hold at (x, y): the picture's colour as blue, green,
// red; the fourth byte is undefined.
std::string Differences(const Frame& frame, int width, int height, const std::function<Rgb(int, int)>& expected) {
  if (frame.width != width || frame.height != height)
    return "the frame is " + std::to_string(frame.width) + " x " + std::to_string(frame.height) + ", wanted " +
           std::to_string(width) + " x " + std::to_string(height);
  if (frame.bgrx.size() != static_cast<std::size_t>(width) * height * 4) return "the frame's bytes do not fit its size";
  int wrong = 0;
  std::string first;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* p = &frame.bgrx[(y * width + x) * 4];
      const Rgb want = expected(x, y);
      const bool same = p[0] == want.blue && p[1] == want.green && p[2] == want.red;
      if (!same && wrong++ == 0)
        first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(p[2]) + "," +
                std::to_string(p[1]) + "," + std::to_string(p[0]) + " wanted " + std::to_string(want.red) + "," +
                std::to_string(want.green) + "," + std::to_string(want.blue);
    }
  return wrong == 0 ? "" : std::to_string(wrong) + " pixels differ," + first;
}

struct FormatCase {
  SourceFormat format;
  const char* letters;
};

const FormatCase kEveryFormat[] = {
    {SourceFormat::BGRx, "BGRx"}, {SourceFormat::BGRA, "BGRA"}, {SourceFormat::RGBx, "RGBx"},
    {SourceFormat::RGBA, "RGBA"}, {SourceFormat::xRGB, "xRGB"}, {SourceFormat::ARGB, "ARGB"},
    {SourceFormat::xBGR, "xBGR"}, {SourceFormat::ABGR, "ABGR"},
};

// Row layouts: tight rows, rows padded to an odd length, and a picture that
// starts some bytes into the buffer.
struct LayoutCase {
  int width, height, stride, offset;
};
const LayoutCase kLayouts[] = {{5, 3, 20, 0}, {5, 3, 23, 0}, {7, 4, 37, 9}, {1, 1, 4, 0}, {3, 6, 16, 3}};

}  // namespace

TEST(FrameCopy, ReadsEveryFormatWithEveryRowLayout) {
  for (const FormatCase& format : kEveryFormat)
    for (const LayoutCase& layout : kLayouts) {
      SCOPED_TRACE(std::string(format.letters) + " " + std::to_string(layout.width) + "x" +
                   std::to_string(layout.height) + " stride " + std::to_string(layout.stride) + " offset " +
                   std::to_string(layout.offset));
      Buffer buffer = Make(format.format, format.letters, layout.width, layout.height, layout.stride, layout.offset, First);
      Frame frame;
      EXPECT_EQ(CopyIntoFrame(buffer.picture, {}, frame), FrameCopy::Whole);
      EXPECT_EQ(Differences(frame, layout.width, layout.height, First), "");
    }
}

TEST(FrameCopy, AStrideOfZeroMeansTightRows) {
  Buffer buffer = Make(SourceFormat::RGBx, "RGBx", 4, 3, 16, 0, First);
  buffer.picture.stride = 0;
  Frame frame;
  EXPECT_EQ(CopyIntoFrame(buffer.picture, {}, frame), FrameCopy::Whole);
  EXPECT_EQ(Differences(frame, 4, 3, First), "");
}

TEST(FrameCopy, KeepsOnlyTheCroppedPart) {
  struct Case {
    FrameRegion crop;
    FrameRegion shown;  // the crop clipped to the 9 x 6 picture
  };
  const Case cases[] = {
      {{2, 1, 4, 3}, {2, 1, 4, 3}},    // inside
      {{0, 0, 9, 6}, {0, 0, 9, 6}},    // all of it
      {{6, 4, 10, 10}, {6, 4, 3, 2}},  // beyond the right and bottom edges
      {{-2, -1, 4, 3}, {0, 0, 2, 2}},  // before the left and top edges
      {{3, 2, 0, 0}, {0, 0, 9, 6}},    // an empty crop marks nothing: all of it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("crop " + std::to_string(c.crop.x) + "," + std::to_string(c.crop.y) + " " +
                 std::to_string(c.crop.width) + "x" + std::to_string(c.crop.height));
    Buffer buffer = Make(SourceFormat::xBGR, "xBGR", 9, 6, 41, 5, First);
    buffer.picture.crop = c.crop;
    Frame frame;
    EXPECT_EQ(CopyIntoFrame(buffer.picture, {}, frame), FrameCopy::Whole);
    EXPECT_EQ(Differences(frame, c.shown.width, c.shown.height,
                          [&](int x, int y) { return First(x + c.shown.x, y + c.shown.y); }),
              "");
  }
}

TEST(FrameCopy, CopiesOnlyTheDamagedRectangles) {
  // The frame holds the first picture; the second arrives with damage. Only
  // the damaged pixels take the second picture's colours, so the result
  // shows exactly which were copied.
  struct Case {
    const char* name;
    std::optional<FrameRegion> crop;
    std::vector<FrameRegion> damage;
    std::function<bool(int, int)> changed;  // picture coordinates
  };
  const std::vector<Case> cases = {
      {"one rectangle", std::nullopt, {{1, 1, 2, 3}}, [](int x, int y) { return x >= 1 && x < 3 && y >= 1 && y < 4; }},
      {"two rectangles",
       std::nullopt,
       {{0, 0, 1, 1}, {5, 4, 3, 1}},
       [](int x, int y) { return (x == 0 && y == 0) || (y == 4 && x >= 5 && x < 8); }},
      {"a rectangle past the edge", std::nullopt, {{6, 3, 10, 10}}, [](int x, int y) { return x >= 6 && y >= 3; }},
      {"with a crop",
       FrameRegion{2, 1, 5, 4},
       {{0, 0, 4, 3}, {6, 4, 2, 2}},
       [](int x, int y) { return (x < 4 && y < 3) || (x >= 6 && y >= 4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Buffer before = Make(SourceFormat::ARGB, "ARGB", 8, 5, 35, 2, First);
    Buffer after = Make(SourceFormat::ARGB, "ARGB", 8, 5, 35, 2, Second);
    before.picture.crop = after.picture.crop = c.crop;
    Frame frame;
    ASSERT_EQ(CopyIntoFrame(before.picture, {}, frame), FrameCopy::Whole);
    EXPECT_EQ(CopyIntoFrame(after.picture, c.damage, frame), FrameCopy::Damaged);
    const FrameRegion shown = c.crop.value_or(FrameRegion{0, 0, 8, 5});
    EXPECT_EQ(Differences(frame, shown.width, shown.height,
                          [&](int x, int y) {
                            const int px = x + shown.x, py = y + shown.y;
                            return c.changed(px, py) ? Second(px, py) : First(px, py);
                          }),
              "");
  }
}

TEST(FrameCopy, TakesTheWholePictureWhenTheFrameDoesNotMatchIt) {
  // Damage only says what changed since the same picture: a frame of another
  // size, or cut from another place, is replaced whole.
  struct Case {
    const char* name;
    std::optional<FrameRegion> beforeCrop, afterCrop;
    int beforeWidth;
  };
  const Case cases[] = {
      {"another size", std::nullopt, std::nullopt, 7},
      {"another crop position", FrameRegion{0, 0, 4, 3}, FrameRegion{1, 1, 4, 3}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Buffer before = Make(SourceFormat::BGRx, "BGRx", c.beforeWidth, 5, 40, 0, First);
    Buffer after = Make(SourceFormat::BGRx, "BGRx", 8, 5, 40, 0, Second);
    before.picture.crop = c.beforeCrop;
    after.picture.crop = c.afterCrop;
    Frame frame;
    ASSERT_EQ(CopyIntoFrame(before.picture, {}, frame), FrameCopy::Whole);
    const FrameRegion damage[] = {{0, 0, 1, 1}};
    EXPECT_EQ(CopyIntoFrame(after.picture, damage, frame), FrameCopy::Whole);
    const FrameRegion shown = c.afterCrop.value_or(FrameRegion{0, 0, 8, 5});
    EXPECT_EQ(Differences(frame, shown.width, shown.height,
                          [&](int x, int y) { return Second(x + shown.x, y + shown.y); }),
              "");
  }
}

TEST(FrameCopy, ABufferJustLargeEnoughIsRead) {
  // The last row needs no padding after it.
  Buffer buffer = Make(SourceFormat::RGBA, "RGBA", 5, 4, 24, 6, First);
  buffer.picture.size = 6 + 3 * 24 + 5 * 4;
  Frame frame;
  EXPECT_EQ(CopyIntoFrame(buffer.picture, {}, frame), FrameCopy::Whole);
  EXPECT_EQ(Differences(frame, 5, 4, First), "");
}

TEST(FrameCopy, RejectsBuffersThatDoNotHoldWhatTheyClaimAndKeepsTheFrame) {
  struct Case {
    const char* name;
    std::function<void(SourcePicture&)> spoil;
  };
  const std::vector<Case> cases = {
      {"no memory", [](SourcePicture& p) { p.data = nullptr; }},
      {"no width", [](SourcePicture& p) { p.width = 0; }},
      {"a negative height", [](SourcePicture& p) { p.height = -3; }},
      {"a stride shorter than a row", [](SourcePicture& p) { p.stride = 19; }},
      {"a negative stride", [](SourcePicture& p) { p.stride = -24; }},
      {"one byte too few", [](SourcePicture& p) { p.size = 6 + 3 * 24 + 5 * 4 - 1; }},
      {"an offset past the end", [](SourcePicture& p) { p.offset = p.size + 1; }},
      {"a huge stride", [](SourcePicture& p) { p.stride = std::int64_t{1} << 62; }},
      {"a crop beside the picture", [](SourcePicture& p) { p.crop = FrameRegion{5, 0, 3, 3}; }},
      {"a huge width", [](SourcePicture& p) { p.width = 1 << 30; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Buffer held = Make(SourceFormat::BGRx, "BGRx", 5, 4, 24, 6, First);
    Frame frame;
    ASSERT_EQ(CopyIntoFrame(held.picture, {}, frame), FrameCopy::Whole);
    Buffer spoilt = Make(SourceFormat::BGRx, "BGRx", 5, 4, 24, 6, Second);
    c.spoil(spoilt.picture);
    EXPECT_EQ(CopyIntoFrame(spoilt.picture, {}, frame), FrameCopy::Rejected);
    EXPECT_EQ(Differences(frame, 5, 4, First), "");
  }
}
