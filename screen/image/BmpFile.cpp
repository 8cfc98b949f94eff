#include "screen/image/BmpFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace orvix {

namespace {

constexpr std::size_t kFileHeaderSize = 14;

std::uint32_t ReadU32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t ReadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
void PutU32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
}

// One row of 16-bit (5-5-5) or 32-bit (blue, green, red, unused) pixels as blue,
// green, red bytes; 5-bit channels are widened by repeating their top bits.
void ConvertToBgr(const std::uint8_t* src, std::uint16_t bpp, std::uint32_t width, std::uint8_t* dst) {
  for (std::uint32_t x = 0; x < width; ++x, dst += 3) {
    if (bpp == 32) {
      dst[0] = src[4 * x];
      dst[1] = src[4 * x + 1];
      dst[2] = src[4 * x + 2];
    } else {
      const std::uint16_t v = ReadU16(src + 2 * x);
      const auto widen = [](unsigned five) { return static_cast<std::uint8_t>((five << 3) | (five >> 2)); };
      dst[0] = widen(v & 0x1F);
      dst[1] = widen((v >> 5) & 0x1F);
      dst[2] = widen((v >> 10) & 0x1F);
    }
  }
}

}  // namespace

bool DecodeBmp(const std::vector<std::uint8_t>& bytes, CxImage& out, BmpFacts* facts) {
  out.Destroy();
  BmpFacts local;
  BmpFacts& f = facts ? *facts : local;
  f = BmpFacts{};
  const auto refuse = [&](std::string why) {
    f.refusal = std::move(why);
    return false;
  };
  const std::uint64_t length = bytes.size();
  if (length < kFileHeaderSize + sizeof(BitmapInfoHeader))
    return refuse("is too short for a .bmp file (" + std::to_string(length) + " bytes)");
  if (bytes[0] != 'B' || bytes[1] != 'M') return refuse("is not a .bmp file");
  const std::uint32_t pixelOffset = ReadU32(&bytes[10]);
  const std::uint8_t* info = &bytes[kFileHeaderSize];
  const std::uint32_t infoSize = ReadU32(info);
  const std::int32_t width = static_cast<std::int32_t>(ReadU32(info + 4));
  const std::int32_t rawHeight = static_cast<std::int32_t>(ReadU32(info + 8));
  const std::uint16_t bpp = ReadU16(info + 14);
  const std::uint32_t compression = ReadU32(info + 16);
  const std::uint32_t colorsUsed = ReadU32(info + 32);
  f.fileBitsPerPixel = bpp;
  if (infoSize < 40 || kFileHeaderSize + static_cast<std::uint64_t>(infoSize) > length)
    return refuse("has a damaged header");
  if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return refuse("has no valid width and height");
  if (compression != 0) return refuse("is compressed (only uncompressed files are read)");
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
    return refuse("has an unsupported depth of " + std::to_string(bpp) + " bits per pixel");
  f.topDown = rawHeight < 0;
  const std::uint32_t height = static_cast<std::uint32_t>(f.topDown ? -static_cast<std::int64_t>(rawHeight) : rawHeight);
  // The sizes the headers claim, checked against the file's length first: a
  // small file must not make us allocate what it only claims to hold.
  const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bpp + 31) / 32) * 4;
  const std::uint64_t pixelBytes = stride * height;  // at most about 2^31 * 2^31 * 4 / 8: no overflow
  if (pixelOffset > length || length - pixelOffset < pixelBytes)
    return refuse("is truncated: its pixels need " + std::to_string(pixelBytes) + " bytes from offset " +
                  std::to_string(pixelOffset) + ", the file has " + std::to_string(length));
  const std::uint32_t paletteSize = bpp <= 8 ? (1u << bpp) : 0;
  const std::uint32_t entries = colorsUsed && colorsUsed < paletteSize ? colorsUsed : paletteSize;
  const std::uint64_t paletteStart = kFileHeaderSize + static_cast<std::uint64_t>(infoSize);
  if (paletteStart + entries * 4ull > pixelOffset) return refuse("has a damaged palette");
  // 16 and 32-bit files are converted to the 24-bit image the depth rule gives.
  if (!out.Create(static_cast<std::uint32_t>(width), height, bpp)) return refuse("is too large to read");
  if (entries) std::memcpy(out.Palette(), &bytes[paletteStart], entries * 4);
  for (std::uint32_t y = 0; y < height; ++y) {
    // File row y is the picture's line y from the top in a top-down file, from the bottom otherwise.
    const std::uint32_t storedRow = f.topDown ? height - 1 - y : y;
    const std::uint8_t* src = &bytes[pixelOffset + stride * y];
    if (bpp == 16 || bpp == 32) {
      ConvertToBgr(src, bpp, static_cast<std::uint32_t>(width), out.StoredRow(storedRow));
    } else {
      std::memcpy(out.StoredRow(storedRow), src, stride);
    }
  }
  return true;
}

std::vector<std::uint8_t> EncodeBmp(const CxImage& image) {
  std::vector<std::uint8_t> bytes;
  if (!image.IsValid()) return bytes;
  const std::uint32_t dibSize = static_cast<std::uint32_t>(image.BlockSize());
  const std::uint32_t headerAndPalette = sizeof(BitmapInfoHeader) + image.GetPaletteSize() * 4;
  bytes.reserve(kFileHeaderSize + dibSize);
  bytes.push_back('B');
  bytes.push_back('M');
  PutU32(bytes, static_cast<std::uint32_t>(kFileHeaderSize + dibSize));
  PutU32(bytes, 0);
  PutU32(bytes, static_cast<std::uint32_t>(kFileHeaderSize + headerAndPalette));
  bytes.insert(bytes.end(), image.Block(), image.Block() + dibSize);
  return bytes;
}

bool LoadBmpFile(const std::string& path, CxImage& out, BmpFacts* facts) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out.Destroy();
    if (facts) *facts = BmpFacts{0, false, "cannot be opened"};
    return false;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return DecodeBmp(bytes, out, facts);
}

bool SaveBmpFile(const std::string& path, const CxImage& image) {
  const std::vector<std::uint8_t> bytes = EncodeBmp(image);
  if (bytes.empty()) return false;
  std::ofstream outFile(path, std::ios::binary | std::ios::trunc);
  outFile.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(outFile);
}

}  // namespace orvix
