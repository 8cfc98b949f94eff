// The .bmp reader on outside input: refusals that allocate nothing near the
// claimed size, and files whose rows are stored from the top.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "screen/image/BmpFile.h"
#include "tests/support/LargestAllocation.h"

using namespace orvix;
using orvix::testing::LargestAllocation;

namespace {

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// File and info headers claiming width x height at `bpp`, followed by `pixelBytes` bytes.
std::vector<std::uint8_t> Headers(std::int32_t width, std::int32_t height, std::uint16_t bpp, std::size_t pixelBytes) {
  std::vector<std::uint8_t> b(54 + pixelBytes, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<std::uint32_t>(b.size()));
  Put32(b, 10, 54);
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<std::uint32_t>(width));
  Put32(b, 22, static_cast<std::uint32_t>(height));
  Put16(b, 26, 1);
  Put16(b, 28, bpp);
  return b;
}

}  // namespace

TEST(BmpReader, RefusesMalformedFilesWithoutAllocatingTheirClaimedSize) {
  std::vector<std::uint8_t> shortFile = Headers(7, 23, 24, 0);
  shortFile.resize(20);
  std::vector<std::uint8_t> truncated = Headers(7, 23, 24, 24 * 23);  // rows of 24 bytes
  truncated.resize(truncated.size() - 1);
  std::vector<std::uint8_t> compressed = Headers(7, 23, 24, 24 * 23);
  Put32(compressed, 30, 1);
  std::vector<std::uint8_t> hugeInfo = Headers(7, 23, 24, 24 * 23);
  Put32(hugeInfo, 14, 0x7FFFFFF0);
  const struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::uint64_t claimedBytes;  // what the headers claim the pixels take
  } cases[] = {
      {"short: 20 bytes", shortFile, 0},
      {"headers only, claiming 30000 x 30000 at 24 bits", Headers(30000, 30000, 24, 0), 90000ull * 30000},
      {"headers only, claiming the largest width and height", Headers(0x7FFFFFFF, -0x7FFFFFFF, 32, 0),
       0x7FFFFFFFull * 4 * 0x7FFFFFFF},
      {"truncated by one byte", truncated, 24 * 23},
      {"wrong depth: 12 bits", Headers(7, 23, 12, 24 * 23), 0},
      {"compressed", compressed, 0},
      {"info header larger than the file", hugeInfo, 0},
      {"zero width", Headers(0, 23, 24, 100), 0},
      {"not a bmp", std::vector<std::uint8_t>(100, 'x'), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CxImage image;
    BmpFacts facts;
    bool decoded = true;
    std::size_t largest = 0;
    {
      LargestAllocation probe;
      decoded = DecodeBmp(c.bytes, image, &facts);
      largest = probe.Bytes();
    }
    EXPECT_FALSE(decoded);
    EXPECT_FALSE(image.IsValid());
    EXPECT_FALSE(facts.refusal.empty());
    // Nothing bigger than the file itself (plus its reason text) was asked for.
    EXPECT_LE(largest, c.bytes.size() + 256);
    if (c.claimedBytes) {
      EXPECT_LT(largest, c.claimedBytes / 4);
    }
  }
}

TEST(BmpReader, RefusalsSayWhy) {
  CxImage image;
  BmpFacts facts;
  std::vector<std::uint8_t> truncated = Headers(7, 23, 24, 100);
  EXPECT_FALSE(DecodeBmp(truncated, image, &facts));
  EXPECT_NE(facts.refusal.find("truncated"), std::string::npos) << facts.refusal;
  EXPECT_FALSE(DecodeBmp(Headers(7, 23, 12, 600), image, &facts));
  EXPECT_NE(facts.refusal.find("12 bits"), std::string::npos) << facts.refusal;
  EXPECT_FALSE(LoadBmpFile("/nonexistent-folder/998.bmp", image, &facts));
  EXPECT_EQ(facts.refusal, "cannot be opened");
}

TEST(BmpReader, ReadsTopDownFilesTheRightWayUp) {
  // 2 x 3 pixels, 24 bits, rows padded to 8 bytes; line y has blue = 10 * y + x, green = 100 + y.
  for (const bool topDown : {true, false}) {
    SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
    std::vector<std::uint8_t> bytes = Headers(2, topDown ? -3 : 3, 24, 8 * 3);
    for (int fileRow = 0; fileRow < 3; ++fileRow) {
      const int line = topDown ? fileRow : 2 - fileRow;
      for (int x = 0; x < 2; ++x) {
        std::uint8_t* p = &bytes[54 + 8 * fileRow + 3 * x];
        p[0] = static_cast<std::uint8_t>(10 * line + x);
        p[1] = static_cast<std::uint8_t>(100 + line);
        p[2] = 7;
      }
    }
    CxImage image;
    BmpFacts facts;
    ASSERT_TRUE(DecodeBmp(bytes, image, &facts)) << facts.refusal;
    EXPECT_EQ(facts.topDown, topDown);
    ASSERT_EQ(image.GetWidth(), 2u);
    ASSERT_EQ(image.GetHeight(), 3u);
    for (int line = 0; line < 3; ++line)
      for (int x = 0; x < 2; ++x) {
        const std::uint8_t* p = image.Row(line) + 3 * x;
        EXPECT_EQ(p[0], 10 * line + x) << line << "," << x;
        EXPECT_EQ(p[1], 100 + line) << line;
      }
    // Written back, the image is an ordinary bottom-up file with the same picture.
    CxImage again;
    ASSERT_TRUE(DecodeBmp(EncodeBmp(image), again));
    EXPECT_EQ(again.Row(0)[1], 100);
  }
}
