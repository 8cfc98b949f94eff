#include "screen/image/CxImage.h"

#include <cstring>
#include <limits>
#include <new>

namespace orvix {

namespace {

std::uint32_t RaiseDepth(std::uint32_t bpp) {
  if (bpp <= 1) return 1;
  if (bpp <= 4) return 4;
  if (bpp <= 8) return 8;
  return 24;
}

std::uint32_t PaletteEntries(std::uint32_t bpp) {
  switch (bpp) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

}  // namespace

void CxImage::SetLastError(const char* text) {
  lastError_.assign(text, strnlen(text, 255));
}

void CxImage::Destroy() {
  block_.clear();
  block_.shrink_to_fit();
  stride_ = 0;
  cacheValid_ = false;
}

std::uint8_t* CxImage::Create(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel) {
  Destroy();
  if (width == 0 || height == 0) {
    SetLastError(kErrorZeroSize);
    return nullptr;
  }
  const std::uint32_t bpp = RaiseDepth(bitsPerPixel);
  // The header keeps width, height and image size as 32-bit values: refuse any size
  // whose stride or block cannot be represented, like an allocation failure.
  const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bpp + 31) / 32) * 4;
  const std::uint64_t imageSize = stride * height;
  const std::uint64_t paletteBytes = PaletteEntries(bpp) * 4ull;
  const std::uint64_t total = sizeof(BitmapInfoHeader) + paletteBytes + imageSize;
  if (width > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) ||
      height > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) ||
      imageSize > std::numeric_limits<std::uint32_t>::max() ||
      total > std::numeric_limits<std::size_t>::max() / 2) {
    SetLastError(kErrorNoMemory);
    return nullptr;
  }
  try {
    // Pixel rows are not cleared, but the vector zero-fills; that costs little.
    block_.resize(static_cast<std::size_t>(total));
  } catch (const std::bad_alloc&) {
    Destroy();
    SetLastError(kErrorNoMemory);
    return nullptr;
  }
  stride_ = static_cast<std::uint32_t>(stride);
  BitmapInfoHeader header;
  header.width = static_cast<std::int32_t>(width);
  header.height = static_cast<std::int32_t>(height);
  header.bitCount = static_cast<std::uint16_t>(bpp);
  header.sizeImage = static_cast<std::uint32_t>(imageSize);
  header.clrUsed = PaletteEntries(bpp);
  std::memcpy(block_.data(), &header, sizeof header);
  return block_.data();
}

std::uint32_t CxImage::GetPaletteSize() const { return IsValid() ? PaletteEntries(GetBpp()) : 0; }

RgbQuad* CxImage::Palette() {
  return IsValid() && GetPaletteSize() ? reinterpret_cast<RgbQuad*>(block_.data() + sizeof(BitmapInfoHeader)) : nullptr;
}
const RgbQuad* CxImage::Palette() const {
  return IsValid() && GetPaletteSize() ? reinterpret_cast<const RgbQuad*>(block_.data() + sizeof(BitmapInfoHeader))
                                       : nullptr;
}

std::uint8_t* CxImage::Bits() {
  return IsValid() ? block_.data() + sizeof(BitmapInfoHeader) + GetPaletteSize() * 4 : nullptr;
}
const std::uint8_t* CxImage::Bits() const {
  return IsValid() ? block_.data() + sizeof(BitmapInfoHeader) + GetPaletteSize() * 4 : nullptr;
}

std::uint8_t* CxImage::StoredRow(std::uint32_t storedY) { return Bits() + static_cast<std::size_t>(storedY) * stride_; }
const std::uint8_t* CxImage::StoredRow(std::uint32_t storedY) const {
  return Bits() + static_cast<std::size_t>(storedY) * stride_;
}

RgbQuad CxImage::GetPixelColor(std::int64_t x, std::int64_t y) const {
  if (!IsValid()) return {};
  if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) x = y = 0;
  const std::uint8_t* row = StoredRow(static_cast<std::uint32_t>(y));
  switch (GetBpp()) {
    case 24: {
      const std::uint8_t* p = row + x * 3;
      return RgbQuad{p[0], p[1], p[2], 0};
    }
    case 8: return Palette()[row[x]];
    case 4: {
      const std::uint8_t byte = row[x / 2];
      return Palette()[(x % 2) ? (byte & 0x0F) : (byte >> 4)];
    }
    case 1: {
      const std::uint8_t byte = row[x / 8];
      return Palette()[(byte >> (7 - x % 8)) & 1];
    }
  }
  return {};
}

std::uint8_t CxImage::GetNearestIndex(RgbQuad colour) const {
  if (!IsValid() || !GetPaletteSize()) return 0;
  if (cacheValid_ && cacheColour_ == colour) return cacheIndex_;
  const BitmapInfoHeader& header = Header();
  const std::uint32_t count = header.clrImportant ? std::min(header.clrImportant, GetPaletteSize()) : GetPaletteSize();
  const RgbQuad* palette = Palette();
  long best = 200000;
  std::uint8_t bestIndex = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const long db = palette[i].blue - colour.blue;
    const long dg = palette[i].green - colour.green;
    const long dr = palette[i].red - colour.red;
    const long distance = db * db + dg * dg + dr * dr;
    if (distance == 0) {
      bestIndex = static_cast<std::uint8_t>(i);
      break;
    }
    if (distance < best) {
      best = distance;
      bestIndex = static_cast<std::uint8_t>(i);
    }
  }
  cacheValid_ = true;
  cacheColour_ = colour;
  cacheIndex_ = bestIndex;
  return bestIndex;
}

void CxImage::SetPixelColor(std::int64_t x, std::int64_t y, RgbQuad colour) {
  if (!IsValid() || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return;
  std::uint8_t* row = StoredRow(static_cast<std::uint32_t>(y));
  switch (GetBpp()) {
    case 24: {
      std::uint8_t* p = row + x * 3;
      p[0] = colour.blue;
      p[1] = colour.green;
      p[2] = colour.red;
      return;
    }
    case 8: row[x] = GetNearestIndex(colour); return;
    case 4: {
      const std::uint8_t index = GetNearestIndex(colour);
      std::uint8_t& byte = row[x / 2];
      byte = (x % 2) ? static_cast<std::uint8_t>((byte & 0xF0) | index)
                     : static_cast<std::uint8_t>((byte & 0x0F) | (index << 4));
      return;
    }
    case 1: {
      const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
      std::uint8_t& byte = row[x / 8];
      byte = GetNearestIndex(colour) ? (byte | bit) : (byte & ~bit);
      return;
    }
  }
}

void CxImage::SetPaletteColor(std::uint32_t index, RgbQuad colour) {
  if (index >= GetPaletteSize()) return;
  colour.reserved = 0;
  Palette()[index] = colour;
  cacheValid_ = false;
}

}  // namespace orvix
