// Small helpers for building 24-bit test pictures in top-down coordinates.
#pragma once
#include <cstdint>

#include "platform/Types.h"
#include "screen/image/CxImage.h"

namespace orvix::testing {

inline CxImage Filled(int width, int height, Colour colour) {
  CxImage image;
  image.Create(width, height, 24);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = image.Row(y);
    for (int x = 0; x < width; ++x) {
      row[3 * x] = static_cast<std::uint8_t>(BlueOf(colour));
      row[3 * x + 1] = static_cast<std::uint8_t>(GreenOf(colour));
      row[3 * x + 2] = static_cast<std::uint8_t>(RedOf(colour));
    }
  }
  return image;
}

inline void Put(CxImage& image, int x, int y, Colour colour) {
  std::uint8_t* p = image.Row(y) + 3 * x;
  p[0] = static_cast<std::uint8_t>(BlueOf(colour));
  p[1] = static_cast<std::uint8_t>(GreenOf(colour));
  p[2] = static_cast<std::uint8_t>(RedOf(colour));
}

inline Colour At(const CxImage& image, int x, int y) {
  const std::uint8_t* p = image.Row(y) + 3 * x;
  return MakeColour(p[2], p[1], p[0]);
}

// Copies all of `from` into `to` with its top-left corner at (x, y).
inline void Paste(CxImage& to, const CxImage& from, int x, int y) {
  for (int r = 0; r < static_cast<int>(from.GetHeight()); ++r) {
    for (int c = 0; c < static_cast<int>(from.GetWidth()); ++c) Put(to, x + c, y + r, At(from, c, r));
  }
}

// The w x h part of `from` whose top-left corner is (x, y).
inline CxImage Cut(const CxImage& from, int x, int y, int w, int h) {
  CxImage part = Filled(w, h, 0);
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) Put(part, c, r, At(from, x + c, y + r));
  }
  return part;
}

}  // namespace orvix::testing
