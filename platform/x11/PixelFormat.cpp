#include "platform/x11/PixelFormat.h"

#include <bit>

namespace orvix::x11 {

PixelConverter::PixelConverter(const PixelLayout& layout)
    : layout_(layout),
      red_(ChannelOf(layout.redMask)),
      green_(ChannelOf(layout.greenMask)),
      blue_(ChannelOf(layout.blueMask)),
      bytesPerPixel_(layout.bitsPerPixel / 8) {
  const bool knownSize =
      layout.bitsPerPixel == 8 || layout.bitsPerPixel == 16 || layout.bitsPerPixel == 24 || layout.bitsPerPixel == 32;
  const unsigned long all = layout.redMask | layout.greenMask | layout.blueMask;
  const bool masksApart = (layout.redMask & layout.greenMask) == 0 && (layout.redMask & layout.blueMask) == 0 &&
                          (layout.greenMask & layout.blueMask) == 0;
  const bool fitsPixel = layout.bitsPerPixel >= 32 || (all >> layout.bitsPerPixel) == 0;
  usable_ = knownSize && red_.bits > 0 && green_.bits > 0 && blue_.bits > 0 && masksApart && fitsPixel;
  plainBgrx_ = usable_ && layout.bitsPerPixel == 32 && !layout.mostSignificantByteFirst && layout.redMask == 0xFF0000 &&
               layout.greenMask == 0xFF00 && layout.blueMask == 0xFF;
}

PixelConverter::Channel PixelConverter::ChannelOf(unsigned long mask) {
  Channel channel;
  channel.mask = mask;
  if (mask == 0) return channel;
  channel.shift = std::countr_zero(mask);
  channel.bits = std::popcount(mask);
  // A mask with holes is not a channel.
  if (((mask >> channel.shift) & ((mask >> channel.shift) + 1)) != 0) channel.bits = 0;
  return channel;
}

// A channel of fewer than 8 bits is widened by repeating its bits (5-bit 31
// becomes 255, 0 stays 0); one of more than 8 keeps its top 8 bits.
std::uint8_t PixelConverter::Scaled(unsigned long pixel, const Channel& channel) {
  unsigned long value = (pixel & channel.mask) >> channel.shift;
  if (channel.bits >= 8) return static_cast<std::uint8_t>(value >> (channel.bits - 8));
  unsigned long wide = 0;
  for (int filled = 0; filled < 8; filled += channel.bits) wide = (wide << channel.bits) | value;
  const int surplus = ((8 + channel.bits - 1) / channel.bits) * channel.bits - 8;
  return static_cast<std::uint8_t>(wide >> surplus);
}

std::uint32_t PixelConverter::PixelAt(const std::uint8_t* p) const {
  std::uint32_t pixel = 0;
  if (layout_.mostSignificantByteFirst) {
    for (int i = 0; i < bytesPerPixel_; ++i) pixel = (pixel << 8) | p[i];
  } else {
    for (int i = bytesPerPixel_ - 1; i >= 0; --i) pixel = (pixel << 8) | p[i];
  }
  return pixel;
}

void PixelConverter::ConvertRow(const std::uint8_t* source, int width, std::uint8_t* target) const {
  if (!usable_) return;
  if (plainBgrx_) {
    for (int x = 0; x < width; ++x, source += 4, target += 3) {
      target[0] = source[0];
      target[1] = source[1];
      target[2] = source[2];
    }
    return;
  }
  for (int x = 0; x < width; ++x, source += bytesPerPixel_, target += 3) {
    const std::uint32_t pixel = PixelAt(source);
    target[0] = Scaled(pixel, blue_);
    target[1] = Scaled(pixel, green_);
    target[2] = Scaled(pixel, red_);
  }
}

}  // namespace orvix::x11
