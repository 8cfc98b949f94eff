// Per-byte acceptance ranges shared by the template search and the colour census:
// a byte passes when lo <= byte <= hi, which is |byte - value| <= tolerance once
// the bounds are clamped to 0..255.
#pragma once
#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvix {

struct ByteRange {
  std::uint8_t lo = 0;
  std::uint8_t hi = 0;
  bool empty = false;  // no byte value passes (a bound beyond 0..255, or a negative tolerance)

  // [value - tolerance, value + tolerance] as integers, clamped to what a byte can hold.
  static ByteRange Around(int value, long long tolerance) {
    ByteRange r;
    const long long lo = value - tolerance;
    const long long hi = value + tolerance;
    if (lo > hi || lo > 255 || hi < 0) {
      r.empty = true;
      return r;
    }
    r.lo = static_cast<std::uint8_t>(std::max(lo, 0LL));
    r.hi = static_cast<std::uint8_t>(std::min(hi, 255LL));
    return r;
  }
  bool Passes(std::uint8_t b) const { return !empty && b >= lo && b <= hi; }
};

// The three channel ranges of one colour, in pixel byte order blue, green, red.
struct PixelRange {
  ByteRange channel[3];
  bool Empty() const { return channel[0].empty || channel[1].empty || channel[2].empty; }
  bool Passes(const std::uint8_t* pixel) const {
    return channel[0].Passes(pixel[0]) && channel[1].Passes(pixel[1]) && channel[2].Passes(pixel[2]);
  }
};

#if defined(__SSE2__)
// Sixteen consecutive 24-bit pixels (48 bytes) tested against one PixelRange:
// three vectors of lower and upper bounds with the blue-green-red pattern
// repeated across them.
struct PixelRange16 {
  __m128i lo[3];
  __m128i hi[3];

  explicit PixelRange16(const PixelRange& range) {
    alignas(16) std::uint8_t los[48];
    alignas(16) std::uint8_t his[48];
    for (int i = 0; i < 48; ++i) {
      los[i] = range.channel[i % 3].lo;
      his[i] = range.channel[i % 3].hi;
    }
    for (int k = 0; k < 3; ++k) {
      lo[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(los + 16 * k));
      hi[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(his + 16 * k));
    }
  }

  // Bit 3i is set when pixel i passes in all three channels; every other bit is 0.
  std::uint64_t Pass(const std::uint8_t* p) const {
    const std::uint64_t m = ByteMask(p);
    return m & (m >> 1) & (m >> 2) & kPixelBits;
  }

  // One bit per byte: set when the byte lies in its range.
  std::uint64_t ByteMask(const std::uint8_t* p) const {
    const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i v2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    const std::uint64_t m0 = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(v0, lo[0]), _mm_min_epu8(v0, hi[0]))));
    const std::uint64_t m1 = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(v1, lo[1]), _mm_min_epu8(v1, hi[1]))));
    const std::uint64_t m2 = static_cast<std::uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(v2, lo[2]), _mm_min_epu8(v2, hi[2]))));
    return m0 | (m1 << 16) | (m2 << 32);
  }

  static constexpr std::uint64_t kPixelBits = 0x249249249249ULL;  // bits 0, 3, ..., 45
};
#endif

}  // namespace orvix
