// Screen pixels of an X image as the 24-bit blue, green, red bytes of a pixel
// image, for any true-colour layout: 8, 16, 24 or 32 bits per pixel, either
// byte order, any channel masks.
#pragma once
#include <cstdint>

namespace orvix::x11 {

struct PixelLayout {
  int bitsPerPixel = 32;
  bool mostSignificantByteFirst = false;  // the image's byte_order is MSBFirst
  unsigned long redMask = 0xFF0000;
  unsigned long greenMask = 0x00FF00;
  unsigned long blueMask = 0x0000FF;
};

class PixelConverter {
 public:
  explicit PixelConverter(const PixelLayout& layout);

  // False for layouts it cannot read: other pixel sizes, empty or overlapping masks.
  bool Usable() const { return usable_; }
  // Converts `width` pixels starting at `source` to 3 bytes each at `target`.
  void ConvertRow(const std::uint8_t* source, int width, std::uint8_t* target) const;

 private:
  struct Channel {
    unsigned long mask = 0;
    int shift = 0;  // of the mask's lowest bit
    int bits = 0;   // width of the mask
  };
  static Channel ChannelOf(unsigned long mask);
  static std::uint8_t Scaled(unsigned long pixel, const Channel& channel);
  std::uint32_t PixelAt(const std::uint8_t* p) const;

  PixelLayout layout_;
  Channel red_, green_, blue_;
  int bytesPerPixel_ = 0;
  bool usable_ = false;
  // 32 bits, least significant byte first, blue in byte 0, green in 1, red in 2:
  // every X server on a PC; copied without shifts.
  bool plainBgrx_ = false;
};

}  // namespace orvix::x11
