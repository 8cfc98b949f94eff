#include "platform/portal/FrameCopy.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace orvix::portal {

namespace {

constexpr int kBytesPerPixel = 4;

// Where blue, green and red sit in a source pixel's four bytes.
struct ChannelBytes {
  int blue;
  int green;
  int red;
};

ChannelBytes BytesOf(SourceFormat format) {
  switch (format) {
    case SourceFormat::BGRx:
    case SourceFormat::BGRA: return {0, 1, 2};
    case SourceFormat::RGBx:
    case SourceFormat::RGBA: return {2, 1, 0};
    case SourceFormat::xRGB:
    case SourceFormat::ARGB: return {3, 2, 1};
    case SourceFormat::xBGR:
    case SourceFormat::ABGR: return {1, 2, 3};
  }
  return {0, 1, 2};
}

// The intersection of two rectangles; zero-sized when they do not meet.
FrameRegion Intersection(const FrameRegion& a, const FrameRegion& b) {
  const long long left = std::max<long long>(a.x, b.x);
  const long long top = std::max<long long>(a.y, b.y);
  const long long right = std::min<long long>(static_cast<long long>(a.x) + a.width, static_cast<long long>(b.x) + b.width);
  const long long bottom =
      std::min<long long>(static_cast<long long>(a.y) + a.height, static_cast<long long>(b.y) + b.height);
  if (left >= right || top >= bottom) return {};
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
          static_cast<int>(bottom - top)};
}

// The picture's rows as the copy reads them.
class PictureRows {
 public:
  PictureRows(const SourcePicture& picture, std::size_t stride) : picture_(picture), stride_(stride) {}

  // Whether the bytes of `area` (picture coordinates, inside the picture)
  // all lie inside the buffer.
  bool Holds(const FrameRegion& area) const {
    if (area.width <= 0 || area.height <= 0) return true;
    // Everything in unsigned 64-bit: a picture of 2^31 rows of 2^31 bytes
    // still fits; beyond the buffer's size is what matters.
    const std::uint64_t lastRow = static_cast<std::uint64_t>(area.y) + static_cast<std::uint64_t>(area.height) - 1;
    const std::uint64_t rowEnd = (static_cast<std::uint64_t>(area.x) + static_cast<std::uint64_t>(area.width)) *
                                 static_cast<std::uint64_t>(kBytesPerPixel);
    if (picture_.offset > picture_.size) return false;
    const std::uint64_t available = picture_.size - picture_.offset;
    if (rowEnd > available) return false;
    // lastRow * stride + rowEnd <= available, without the product overflowing.
    return lastRow <= (available - rowEnd) / stride_;
  }

  const std::uint8_t* Pixel(int x, int y) const {
    return picture_.data + picture_.offset + static_cast<std::size_t>(y) * stride_ +
           static_cast<std::size_t>(x) * kBytesPerPixel;
  }

 private:
  const SourcePicture& picture_;
  std::size_t stride_;
};

// `area` of the picture (inside the crop) into the frame, whose (0, 0) is the
// picture's (frame.sourceX, frame.sourceY).
void CopyArea(const PictureRows& rows, SourceFormat format, const FrameRegion& area, Frame& frame) {
  const ChannelBytes bytes = BytesOf(format);
  const bool plain = bytes.blue == 0 && bytes.green == 1 && bytes.red == 2;
  for (int y = area.y; y < area.y + area.height; ++y) {
    const std::uint8_t* source = rows.Pixel(area.x, y);
    std::uint8_t* target = frame.bgrx.data() +
                           (static_cast<std::size_t>(y - frame.sourceY) * frame.width + (area.x - frame.sourceX)) *
                               kBytesPerPixel;
    if (plain) {
      // The rows as they are, unused byte and all: nobody reads it, and
      // clearing it took a second pass that cost twice the copy.
      std::memcpy(target, source, static_cast<std::size_t>(area.width) * kBytesPerPixel);
      continue;
    }
    for (int x = 0; x < area.width; ++x, source += kBytesPerPixel, target += kBytesPerPixel) {
      target[0] = source[bytes.blue];
      target[1] = source[bytes.green];
      target[2] = source[bytes.red];
      target[3] = 0;
    }
  }
}

// The bytes from one row to the next; 0 for a picture that cannot be read.
std::size_t StrideOf(const SourcePicture& picture) {
  if (!picture.data || picture.width <= 0 || picture.height <= 0) return 0;
  if (picture.width > std::numeric_limits<int>::max() / kBytesPerPixel) return 0;
  const std::int64_t rowBytes = static_cast<std::int64_t>(picture.width) * kBytesPerPixel;
  const std::int64_t stride = picture.stride == 0 ? rowBytes : picture.stride;
  if (stride < rowBytes) return 0;  // negative strides too: rows bottom-up are not offered
  return static_cast<std::size_t>(stride);
}

// The shown part, checked against the buffer; false when it cannot be read.
bool CheckedShownPart(const SourcePicture& picture, std::size_t stride, FrameRegion& shown) {
  if (stride == 0) return false;
  const FrameRegion whole{0, 0, picture.width, picture.height};
  shown = whole;
  if (picture.crop && picture.crop->width > 0 && picture.crop->height > 0) {
    shown = Intersection(*picture.crop, whole);
    if (shown.width == 0) return false;  // a crop beside the picture shows nothing
  }
  return PictureRows(picture, stride).Holds(shown);
}

}  // namespace

bool ShownPart(const SourcePicture& picture, FrameRegion& shown) {
  return CheckedShownPart(picture, StrideOf(picture), shown);
}

bool ReadPictureArea(const SourcePicture& picture, const FrameRegion& area, std::uint8_t* out,
                     std::ptrdiff_t outStride) {
  const std::size_t stride = StrideOf(picture);
  FrameRegion shown;
  if (!out || !CheckedShownPart(picture, stride, shown)) return false;
  // The area in picture coordinates, wide enough for any int sum, and its
  // part on the shown part of the picture.
  const long long wantedX = static_cast<long long>(area.x) + shown.x;
  const long long wantedY = static_cast<long long>(area.y) + shown.y;
  const long long left = std::max<long long>(wantedX, shown.x);
  const long long top = std::max<long long>(wantedY, shown.y);
  const long long right = std::min<long long>(wantedX + std::max(area.width, 0), static_cast<long long>(shown.x) + shown.width);
  const long long bottom =
      std::min<long long>(wantedY + std::max(area.height, 0), static_cast<long long>(shown.y) + shown.height);
  if (left >= right || top >= bottom) return true;
  const PictureRows rows(picture, stride);
  const ChannelBytes bytes = BytesOf(picture.format);
  for (long long y = top; y < bottom; ++y) {
    const std::uint8_t* source = rows.Pixel(static_cast<int>(left), static_cast<int>(y));
    std::uint8_t* target = out + static_cast<std::ptrdiff_t>(y - wantedY) * outStride +
                           static_cast<std::ptrdiff_t>(left - wantedX) * 3;
    for (long long x = left; x < right; ++x, source += kBytesPerPixel, target += 3) {
      target[0] = source[bytes.blue];
      target[1] = source[bytes.green];
      target[2] = source[bytes.red];
    }
  }
  return true;
}

FrameCopy CopyIntoFrame(const SourcePicture& picture, std::span<const FrameRegion> damage, Frame& frame) {
  const std::size_t stride = StrideOf(picture);
  FrameRegion shown;
  if (!CheckedShownPart(picture, stride, shown)) return FrameCopy::Rejected;
  const PictureRows rows(picture, stride);

  const bool sameFrame = frame.width == shown.width && frame.height == shown.height && frame.sourceX == shown.x &&
                         frame.sourceY == shown.y &&
                         frame.bgrx.size() == static_cast<std::size_t>(shown.width) * shown.height * kBytesPerPixel;
  if (sameFrame && !damage.empty()) {
    for (const FrameRegion& changed : damage) {
      const FrameRegion area = Intersection(changed, shown);
      if (area.width > 0) CopyArea(rows, picture.format, area, frame);
    }
    return FrameCopy::Damaged;
  }
  frame.width = shown.width;
  frame.height = shown.height;
  frame.sourceX = shown.x;
  frame.sourceY = shown.y;
  // Every byte is written by the copy: no clearing first, which would double its cost.
  frame.bgrx.resize(static_cast<std::size_t>(shown.width) * shown.height * kBytesPerPixel);
  CopyArea(rows, picture.format, shown, frame);
  return FrameCopy::Whole;
}

}  // namespace orvix::portal
