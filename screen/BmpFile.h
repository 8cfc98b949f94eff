// Reading and writing .bmp files (uncompressed 1, 4, 8 and 24-bit) as pixel images.
#pragma once
#include <string>
#include <vector>
#include <cstdint>

#include "screen/CxImage.h"

namespace orvix {

// Decodes the bytes of a .bmp file; false (and an empty image) on anything malformed.
bool DecodeBmp(const std::vector<std::uint8_t>& bytes, CxImage& out);
std::vector<std::uint8_t> EncodeBmp(const CxImage& image);

bool LoadBmpFile(const std::string& path, CxImage& out);
bool SaveBmpFile(const std::string& path, const CxImage& image);

}  // namespace orvix
