// One picture of a shared screen, as a video buffer brings it, into the frame
// the portal desktop keeps: every 32-bit pixel format the compositor may
// choose, rows any number of bytes apart, the part of the picture the
// producer marks as shown (its crop), and, when the frame already holds the
// previous picture, only the rectangles that changed. Free of PipeWire: the
// capture hands in plain numbers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvix::portal {

// The 32-bit formats, named by their bytes in memory, first byte first: BGRx
// is blue, green, red and an unused byte. A or x is read as nothing: the
// screen is opaque.
enum class SourceFormat { BGRx, BGRA, RGBx, RGBA, xRGB, ARGB, xBGR, ABGR };

// A rectangle of pixels: (x, y) its top left, width and height its size.
struct FrameRegion {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const FrameRegion&, const FrameRegion&) = default;
};

// One buffer as it arrived.
struct SourcePicture {
  const std::uint8_t* data = nullptr;  // the buffer's memory
  std::size_t size = 0;                // bytes readable from `data`
  std::size_t offset = 0;              // where the picture's first row starts
  std::int64_t stride = 0;             // bytes from one row to the next; 0: width * 4
  int width = 0;                       // the picture's size as negotiated
  int height = 0;
  SourceFormat format = SourceFormat::BGRx;
  // The part of the picture that is the screen; none: all of it. It is
  // clipped to the picture.
  std::optional<FrameRegion> crop;
};

// The latest picture: width * height pixels, rows packed, each pixel the
// bytes blue, green, red and one undefined byte (what the source had there).
struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> bgrx;
  // Where the frame's (0, 0) was in the picture (the crop's corner): a
  // damaged copy only fits a frame cut from the same place.
  int sourceX = 0;
  int sourceY = 0;
};

enum class FrameCopy {
  Whole,     // the frame was replaced by the whole (cropped) picture
  Damaged,   // only the damaged rectangles were copied into it
  Rejected,  // the buffer does not hold what it claims: the frame is unchanged
};

// Copies the picture into `frame`. `damage` names the rectangles, in picture
// coordinates, that changed since the picture the frame holds; empty means
// everything did. A frame of another size or from another crop takes the
// whole picture whatever the damage says. Rejected when the sizes are not
// positive, the stride is shorter than a row, or a row the copy needs lies
// outside the buffer.
FrameCopy CopyIntoFrame(const SourcePicture& picture, std::span<const FrameRegion> damage, Frame& frame);

// The part of the picture that is the screen (its crop, clipped to it);
// false for a picture CopyIntoFrame would reject.
bool ShownPart(const SourcePicture& picture, FrameRegion& shown);

// Reads a picture where it lies, with no frame between: `area` of the shown
// part (its (0, 0) the crop's corner) as pixels of three bytes, blue, green
// and red, into `out`, whose first byte is the area's top left pixel and
// whose rows lie `outStride` bytes apart (negative for rows stored bottom
// up). Only what of the area lies on the shown part is written. False,
// writing nothing, for a picture CopyIntoFrame would reject.
bool ReadPictureArea(const SourcePicture& picture, const FrameRegion& area, std::uint8_t* out,
                     std::ptrdiff_t outStride);

}  // namespace orvix::portal
