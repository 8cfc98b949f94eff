// The pixel image: one owned block laid out as a Windows device-independent
// bitmap (40-byte BITMAPINFOHEADER, palette, bottom-up rows padded to 4 bytes).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace orvix {

// One pixel as blue, green, red (and a reserved byte), the palette entry layout.
struct RgbQuad {
  std::uint8_t blue = 0;
  std::uint8_t green = 0;
  std::uint8_t red = 0;
  std::uint8_t reserved = 0;
  friend bool operator==(const RgbQuad&, const RgbQuad&) = default;
};

// The BITMAPINFOHEADER fields, in their on-disk order (40 bytes).
#pragma pack(push, 1)
struct BitmapInfoHeader {
  std::uint32_t size = 40;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t planes = 1;
  std::uint16_t bitCount = 0;
  std::uint32_t compression = 0;
  std::uint32_t sizeImage = 0;
  std::int32_t xPelsPerMeter = 3780;
  std::int32_t yPelsPerMeter = 3780;
  std::uint32_t clrUsed = 0;
  std::uint32_t clrImportant = 0;
};
#pragma pack(pop)
static_assert(sizeof(BitmapInfoHeader) == 40);

class CxImage {
 public:
  static constexpr const char* kErrorZeroSize =
      "CxImage::Create : width and height must be greater than zero";
  static constexpr const char* kErrorNoMemory = "CxImage::Create can't allocate memory";
  static constexpr const char* kErrorGetDIBits = "GetDIBits failed";

  CxImage() = default;
  CxImage(const CxImage&) = default;
  CxImage& operator=(const CxImage&) = default;
  CxImage(CxImage&&) noexcept = default;
  CxImage& operator=(CxImage&&) noexcept = default;

  // Creates the block; depths are raised to 1, 4, 8 or 24. Returns the block's
  // address, or nullptr on failure (the image is then empty and the error set).
  std::uint8_t* Create(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel);
  void Destroy();

  bool IsValid() const { return !block_.empty(); }
  std::uint32_t GetWidth() const { return IsValid() ? static_cast<std::uint32_t>(Header().width) : 0; }
  std::uint32_t GetHeight() const { return IsValid() ? static_cast<std::uint32_t>(Header().height) : 0; }
  std::uint32_t GetBpp() const { return IsValid() ? Header().bitCount : 0; }
  std::uint32_t GetStride() const { return stride_; }
  bool IsIndexed() const { return IsValid() && Header().bitCount <= 8; }
  std::uint32_t GetPaletteSize() const;  // entries: 2, 16, 256 or 0

  // Stored rows count bottom-up: row 0 is the bottom line of the picture.
  std::uint8_t* StoredRow(std::uint32_t storedY);
  const std::uint8_t* StoredRow(std::uint32_t storedY) const;
  // Top-down rows: row 0 is the top line.
  std::uint8_t* Row(std::uint32_t y) { return StoredRow(GetHeight() - 1 - y); }
  const std::uint8_t* Row(std::uint32_t y) const { return StoredRow(GetHeight() - 1 - y); }

  // The whole block: header, palette, pixels (what a DIB section is made from).
  std::uint8_t* Block() { return block_.data(); }
  const std::uint8_t* Block() const { return block_.data(); }
  std::size_t BlockSize() const { return block_.size(); }
  const BitmapInfoHeader& Header() const { return *reinterpret_cast<const BitmapInfoHeader*>(block_.data()); }
  BitmapInfoHeader& Header() { return *reinterpret_cast<BitmapInfoHeader*>(block_.data()); }
  RgbQuad* Palette();
  const RgbQuad* Palette() const;
  std::uint8_t* Bits();  // first stored row
  const std::uint8_t* Bits() const;
  std::uint32_t ImageSize() const { return IsValid() ? Header().sizeImage : 0; }

  // Pixel read and write; y counts stored rows (0 = bottom line). A read outside
  // gives the pixel at (0, 0); a write outside does nothing.
  RgbQuad GetPixelColor(std::int64_t x, std::int64_t y) const;
  void SetPixelColor(std::int64_t x, std::int64_t y, RgbQuad colour);
  void SetPaletteColor(std::uint32_t index, RgbQuad colour);
  // Nearest palette entry (sum of squared differences, first smallest wins).
  std::uint8_t GetNearestIndex(RgbQuad colour) const;

  const std::string& GetLastError() const { return lastError_; }
  void SetLastError(const char* text);

 private:
  std::vector<std::uint8_t> block_;
  std::uint32_t stride_ = 0;
  std::string lastError_;
  // One-entry cache of GetNearestIndex: the last colour asked and its answer.
  mutable bool cacheValid_ = false;
  mutable RgbQuad cacheColour_;
  mutable std::uint8_t cacheIndex_ = 0;
};

}  // namespace orvix
