// Icons: the window icon (a gold O on a magenta tile), the red play triangle
// and the open folder; and the .ico file format.
#include <algorithm>

#include "Art.h"

namespace orvix::art {

namespace {
void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, unsigned v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
}  // namespace

CxImage DrawAppIcon(int size) {
  CxImage image = NewImage(size, size, kSpriteWhite);
  Canvas c(image);
  const int r = size / 5;
  // The frame, the letter and its shadow grow with the tile, so that the
  // desktop's large icons look like the 16 and 32 pixel ones of 128.ico.
  const int frame = std::max(1, size / 32);
  const int scale = std::max(2, size * 3 / 32);
  const int shadow = std::max(1, scale / 3);
  c.RoundedFill({0, 0, size - 1, size - 1}, r, kBrown);
  GradientRounded(c, {frame, frame, size - 1 - frame, size - 1 - frame}, r - frame, MakeColour(236, 92, 200),
                  MakeColour(120, 14, 94));
  const int x = (size - Canvas::TextWidth("O", scale)) / 2;
  const int y = (size - 7 * scale) / 2;
  c.Text(x + shadow, y + shadow, "O", MakeColour(70, 20, 8), scale);
  c.Text(x, y, "O", MakeColour(255, 214, 80), scale);
  return image;
}

CxImage DrawPlayIcon() {
  CxImage image = NewImage(16, 16, kSpriteWhite);
  Canvas c(image);
  for (int y = 2; y <= 13; ++y) {
    const int reach = 4 + (y <= 7 ? y - 2 : 13 - y) * 9 / 5;
    c.Fill({4, y, reach, y}, MakeColour(120, 0, 0));
    if (y > 2 && y < 13 && reach > 5) c.Fill({5, y, reach - 1, y}, MakeColour(226, 30, 30));
  }
  return image;
}

CxImage DrawFolderIcon() {
  CxImage image = NewImage(16, 16, kSpriteWhite);
  Canvas c(image);
  const Colour edge = MakeColour(140, 96, 10);
  // Back of the folder with its tab.
  c.Fill({1, 3, 6, 4}, edge);
  c.Fill({1, 4, 13, 13}, edge);
  c.Fill({2, 5, 12, 12}, MakeColour(220, 176, 60));
  // The open front flap, leaning forward.
  for (int y = 7; y <= 13; ++y) {
    const int shift = (13 - y) / 2;
    c.Fill({1 + shift + 1, y, 14 + shift - 1, y}, y == 7 ? edge : MakeColour(252, 216, 96));
    c.Put(1 + shift, y, edge);
    c.Put(std::min(15, 14 + shift), y, edge);
  }
  c.Fill({1, 13, 14, 13}, edge);
  return image;
}

std::vector<std::uint8_t> EncodeIcon(const std::vector<CxImage>& pictures) {
  std::vector<std::vector<std::uint8_t>> images;
  for (const CxImage& picture : pictures) {
    const int w = static_cast<int>(picture.GetWidth());
    const int h = static_cast<int>(picture.GetHeight());
    std::vector<std::uint8_t> data;
    Put32(data, 40);
    Put32(data, static_cast<unsigned>(w));
    Put32(data, static_cast<unsigned>(h * 2));  // colour and mask
    Put16(data, 1);
    Put16(data, 32);
    for (int i = 0; i < 6; ++i) Put32(data, 0);
    // Colour rows bottom-up, BGRA; white is transparent.
    for (int y = h - 1; y >= 0; --y) {
      const std::uint8_t* row = picture.Row(static_cast<std::uint32_t>(y));
      for (int x = 0; x < w; ++x) {
        const bool clear = row[3 * x] == 255 && row[3 * x + 1] == 255 && row[3 * x + 2] == 255;
        data.push_back(clear ? 0 : row[3 * x]);
        data.push_back(clear ? 0 : row[3 * x + 1]);
        data.push_back(clear ? 0 : row[3 * x + 2]);
        data.push_back(clear ? 0 : 255);
      }
    }
    // AND mask rows bottom-up, 1 bit per pixel, rows padded to 32 bits.
    const int maskStride = ((w + 31) / 32) * 4;
    for (int y = h - 1; y >= 0; --y) {
      std::vector<std::uint8_t> mask(static_cast<std::size_t>(maskStride), 0);
      const std::uint8_t* row = picture.Row(static_cast<std::uint32_t>(y));
      for (int x = 0; x < w; ++x)
        if (row[3 * x] == 255 && row[3 * x + 1] == 255 && row[3 * x + 2] == 255)
          mask[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      data.insert(data.end(), mask.begin(), mask.end());
    }
    images.push_back(std::move(data));
  }
  std::vector<std::uint8_t> out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, static_cast<unsigned>(pictures.size()));
  unsigned offset = 6 + 16 * static_cast<unsigned>(pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    out.push_back(static_cast<std::uint8_t>(pictures[i].GetWidth()));
    out.push_back(static_cast<std::uint8_t>(pictures[i].GetHeight()));
    out.push_back(0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, static_cast<unsigned>(images[i].size()));
    Put32(out, offset);
    offset += static_cast<unsigned>(images[i].size());
  }
  for (const auto& data : images) out.insert(out.end(), data.begin(), data.end());
  return out;
}

}  // namespace orvix::art
