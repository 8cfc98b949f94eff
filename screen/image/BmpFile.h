// Reading and writing .bmp files (uncompressed 1, 4, 8, 16, 24 and 32-bit) as pixel images.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "screen/image/CxImage.h"

namespace orvix {

// What the reader learnt about a file besides its pixels.
struct BmpFacts {
  std::uint32_t fileBitsPerPixel = 0;  // the file's own depth (16 and 32 are read as 24)
  bool topDown = false;                // rows stored from the top (negative height)
  std::string refusal;                 // why the file was refused, e.g. "is truncated: ..."
};

// Decodes the bytes of a .bmp file; false (and an empty image) on anything
// malformed. Every size in the headers is checked against the bytes there are
// before anything is allocated. `facts`, when given, says why a file was refused.
[[nodiscard]] bool DecodeBmp(const std::vector<std::uint8_t>& bytes, CxImage& out, BmpFacts* facts = nullptr);
std::vector<std::uint8_t> EncodeBmp(const CxImage& image);

[[nodiscard]] bool LoadBmpFile(const std::string& path, CxImage& out, BmpFacts* facts = nullptr);
[[nodiscard]] bool SaveBmpFile(const std::string& path, const CxImage& image);

}  // namespace orvix
