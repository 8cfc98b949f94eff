#include "screen/TemplateSearch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "screen/MatchTolerance.h"
#include "screen/image/PixelRange.h"

namespace orvix {

namespace {

// A 24-bit picture seen top-down: row y is top + y * pitch (pitch is negative
// for the bottom-up rows of a pixel image).
struct TopDownView {
  const std::uint8_t* top = nullptr;
  std::ptrdiff_t pitch = 0;
  int width = 0;
  int height = 0;
  const std::uint8_t* Row(int y) const { return top + y * pitch; }
};

TopDownView ViewOf(const CxImage& image) {
  TopDownView v;
  v.top = image.Row(0);
  v.pitch = -static_cast<std::ptrdiff_t>(image.GetStride());
  v.width = static_cast<int>(image.GetWidth());
  v.height = static_cast<int>(image.GetHeight());
  return v;
}

// A palette image as 24-bit pixels (its palette colours), so that both search
// paths share one comparison.
void ExpandPalette(const CxImage& source, CxImage& out) {
  const std::uint32_t width = source.GetWidth();
  const std::uint32_t height = source.GetHeight();
  if (!out.Create(width, height, 24)) return;
  for (std::uint32_t y = 0; y < height; ++y) {
    std::uint8_t* row = out.StoredRow(y);
    for (std::uint32_t x = 0; x < width; ++x) {
      const RgbQuad c = source.GetPixelColor(x, y);
      row[3 * x] = c.blue;
      row[3 * x + 1] = c.green;
      row[3 * x + 2] = c.red;
    }
  }
}

// The template prepared for one search: per-byte bounds and the two pixels the
// candidate prefilter tests.
class PreparedTemplate {
 public:
  PreparedTemplate(const TopDownView& t, int tolerance) : width_(t.width), height_(t.height) {
    const int rowBytes = 3 * width_;
    lo_.resize(static_cast<std::size_t>(rowBytes) * height_);
    hi_.resize(lo_.size());
    for (int r = 0; r < height_; ++r) {
      const std::uint8_t* row = t.Row(r);
      std::uint8_t* lo = &lo_[static_cast<std::size_t>(r) * rowBytes];
      std::uint8_t* hi = &hi_[static_cast<std::size_t>(r) * rowBytes];
      for (int i = 0; i < rowBytes; ++i) {  // tolerance is 0..255 here
        lo[i] = static_cast<std::uint8_t>(row[i] > tolerance ? row[i] - tolerance : 0);
        hi[i] = static_cast<std::uint8_t>(row[i] + tolerance < 255 ? row[i] + tolerance : 255);
      }
    }
    ChooseKeys(t);
  }

  int width() const { return width_; }
  int height() const { return height_; }
  int keyAx() const { return keyA_ % width_; }
  int keyAy() const { return keyA_ / width_; }
  int keyBx() const { return keyB_ % width_; }
  int keyBy() const { return keyB_ / width_; }
  PixelRange KeyRange(int key) const {
    PixelRange p;
    const std::size_t at = static_cast<std::size_t>(key) * 3;
    for (int c = 0; c < 3; ++c) {
      p.channel[c].lo = lo_[at + c];
      p.channel[c].hi = hi_[at + c];
    }
    return p;
  }
  int keyA() const { return keyA_; }
  int keyB() const { return keyB_; }

  // Every template pixel within its range at top-left corner (x, y) of `image`.
  bool MatchesAt(const TopDownView& image, int x, int y) const {
    const int rowBytes = 3 * width_;
    const std::uint8_t* lo = lo_.data();
    const std::uint8_t* hi = hi_.data();
    for (int r = 0; r < height_; ++r, lo += rowBytes, hi += rowBytes) {
      const std::uint8_t* p = image.Row(y + r) + 3 * x;
      int i = 0;
#if defined(__SSE2__)
      for (; i + 16 <= rowBytes; i += 16) {
        if (!Chunk16Passes(p + i, lo + i, hi + i)) return false;
      }
#endif
      for (; i < rowBytes; ++i) {
        if (p[i] < lo[i] || p[i] > hi[i]) return false;
      }
    }
    return true;
  }

 private:
#if defined(__SSE2__)
  static bool Chunk16Passes(const std::uint8_t* p, const std::uint8_t* lo, const std::uint8_t* hi) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lo));
    const __m128i h = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hi));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(v, l), _mm_min_epu8(v, h))) == 0xFFFF;
  }
#endif

  // The prefilter pixels: the template's rarest colour (flat interface pictures
  // make the first pixel a poor filter), and the rarest colour different from it.
  void ChooseKeys(const TopDownView& t) {
    const int n = width_ * height_;
    std::vector<std::uint32_t> colours(n);
    for (int i = 0; i < n; ++i) {
      const std::uint8_t* p = t.Row(i / width_) + 3 * (i % width_);
      colours[i] = p[0] | (p[1] << 8) | (p[2] << 16);
    }
    // How often each colour occurs in the template: an open-addressed table at
    // most half full (the searches run often; a sort costs more than the scan
    // of a small area).
    std::size_t size = 64;
    while (size < 2 * static_cast<std::size_t>(n)) size *= 2;
    constexpr std::uint32_t kFree = 0xFFFFFFFF;  // no 24-bit colour has this value
    std::vector<std::uint32_t> keys(size, kFree);
    std::vector<int> counts(size, 0);
    auto slotOf = [&](std::uint32_t c) {
      std::size_t slot = (c * 2654435761u) & (size - 1);
      while (keys[slot] != kFree && keys[slot] != c) slot = (slot + 1) & (size - 1);
      return slot;
    };
    for (std::uint32_t c : colours) {
      const std::size_t slot = slotOf(c);
      keys[slot] = c;
      ++counts[slot];
    }
    int bestA = n + 1, bestB = n + 1;
    keyA_ = 0;
    for (int i = 0; i < n; ++i) {
      const int count = counts[slotOf(colours[i])];
      if (count < bestA) {
        bestA = count;
        keyA_ = i;
      }
    }
    keyB_ = keyA_;
    for (int i = 0; i < n; ++i) {
      if (colours[i] == colours[keyA_]) continue;
      const int count = counts[slotOf(colours[i])];
      if (count < bestB) {
        bestB = count;
        keyB_ = i;
      }
    }
  }

  int width_;
  int height_;
  // Per template byte (3 per pixel, rows top-down): the accepted image byte range.
  std::vector<std::uint8_t> lo_;
  std::vector<std::uint8_t> hi_;
  int keyA_ = 0;
  int keyB_ = 0;
};

#if defined(__SSE2__)
// Both key pixels of sixteen consecutive candidates at once. Both pixels' bytes
// line up with the candidates, so their tests combine before any mask is taken:
// a byte passes when (byte - lo) wrapped is at most (hi - lo).
class KeyPair16 {
 public:
  KeyPair16(const PixelRange& a, const PixelRange& b) {
    Fill(a, loA_, spanA_);
    Fill(b, loB_, spanB_);
  }

  // Bit 3i is set when candidate i passes both key pixels.
  std::uint64_t Pass(const std::uint8_t* a, const std::uint8_t* b) const {
    std::uint64_t m = 0;
    for (int k = 0; k < 3; ++k) {
      const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 16 * k));
      const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 16 * k));
      const __m128i overA = _mm_subs_epu8(_mm_sub_epi8(va, loA_[k]), spanA_[k]);
      const __m128i overB = _mm_subs_epu8(_mm_sub_epi8(vb, loB_[k]), spanB_[k]);
      const __m128i ok = _mm_cmpeq_epi8(_mm_or_si128(overA, overB), _mm_setzero_si128());
      m |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(ok))) << (16 * k);
    }
    return m & (m >> 1) & (m >> 2) & PixelRange16::kPixelBits;
  }

 private:
  static void Fill(const PixelRange& range, __m128i* lo, __m128i* span) {
    alignas(16) std::uint8_t los[48];
    alignas(16) std::uint8_t spans[48];
    for (int i = 0; i < 48; ++i) {
      los[i] = range.channel[i % 3].lo;
      spans[i] = static_cast<std::uint8_t>(range.channel[i % 3].hi - range.channel[i % 3].lo);
    }
    for (int k = 0; k < 3; ++k) {
      lo[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(los + 16 * k));
      span[k] = _mm_load_si128(reinterpret_cast<const __m128i*>(spans + 16 * k));
    }
  }

  __m128i loA_[3], spanA_[3], loB_[3], spanB_[3];
};
#endif

// Visits the candidate corners in raster order; only those whose two key pixels
// pass reach the full comparison, so the first full match is the same one a
// plain position-by-position loop would find.
bool SearchRasterOrder(const TopDownView& image, const PreparedTemplate& t, int& foundX, int& foundY) {
  const int candidatesX = image.width - t.width() + 1;
  const int candidatesY = image.height - t.height() + 1;
  const PixelRange keyA = t.KeyRange(t.keyA());
  const PixelRange keyB = t.KeyRange(t.keyB());
  const int ax = t.keyAx(), ay = t.keyAy(), bx = t.keyBx(), by = t.keyBy();
#if defined(__SSE2__)
  const KeyPair16 wide(keyA, keyB);
#endif
  for (int y = 0; y < candidatesY; ++y) {
    const std::uint8_t* rowA = image.Row(y + ay) + 3 * ax;
    const std::uint8_t* rowB = image.Row(y + by) + 3 * bx;
    int x = 0;
#if defined(__SSE2__)
    // Sixteen candidates at a time; a chunk of candidates below candidatesX never
    // reads past the end of an image row (a key pixel lies inside the template).
    auto scanChunk = [&](int start, std::uint64_t keep) {
      std::uint64_t pass = wide.Pass(rowA + 3 * start, rowB + 3 * start) & keep;
      if (!pass) return false;
      while (pass) {
        const int bit = __builtin_ctzll(pass);
        const int cx = start + bit / 3;
        if (t.MatchesAt(image, cx, y)) {
          foundX = cx;
          foundY = y;
          return true;
        }
        pass &= pass - 1;
      }
      return false;
    };
    for (; x + 16 <= candidatesX; x += 16) {
      if (scanChunk(x, ~0ULL)) return true;
    }
    if (x < candidatesX && candidatesX >= 16) {
      // The last few candidates: one overlapping chunk with the ones already
      // visited masked off.
      const int start = candidatesX - 16;
      if (scanChunk(start, ~((1ULL << (3 * (x - start))) - 1))) return true;
      x = candidatesX;
    }
#endif
    for (; x < candidatesX; ++x) {
      if (keyA.Passes(rowA + 3 * x) && keyB.Passes(rowB + 3 * x) && t.MatchesAt(image, x, y)) {
        foundX = x;
        foundY = y;
        return true;
      }
    }
  }
  return false;
}

}  // namespace

bool FindTemplate(const CxImage& searched, const CxImage& tmpl, Point& out) {
  if (!searched.IsValid() || !tmpl.IsValid()) return false;
  const int W = static_cast<int>(searched.GetWidth());
  const int H = static_cast<int>(searched.GetHeight());
  const int w = static_cast<int>(tmpl.GetWidth());
  const int h = static_cast<int>(tmpl.GetHeight());
  if (w <= 0 || h <= 0 || w > W || h > H) return false;

  int tolerance = GetMatchTolerance();
  CxImage expandedImage, expandedTemplate;
  const CxImage* image = &searched;
  const CxImage* templ = &tmpl;
  if (searched.IsIndexed() || tmpl.IsIndexed()) {
    // Palette colours compare exactly.
    tolerance = 0;
    if (searched.IsIndexed()) {
      ExpandPalette(searched, expandedImage);
      image = &expandedImage;
    }
    if (tmpl.IsIndexed()) {
      ExpandPalette(tmpl, expandedTemplate);
      templ = &expandedTemplate;
    }
    if (!image->IsValid() || !templ->IsValid()) return false;
  }
  if (tolerance < 0) return false;  // no difference is small enough
  tolerance = std::min(tolerance, 255);

  const PreparedTemplate prepared(ViewOf(*templ), tolerance);
  int x = 0, y = 0;
  if (!SearchRasterOrder(ViewOf(*image), prepared, x, y)) return false;
  out = Point{x + w / 2, y + h / 2};
  return true;
}

}  // namespace orvix
