// Writes the program's icon for the Linux desktop, the picture of 128.ico drawn
// at each size of the hicolor theme: DIR/<N>x<N>/apps/corvana-orvix.png.
// Usage: draw-desktop-icons DIR
#include <QDir>
#include <QImage>
#include <cstdint>
#include <cstdio>

#include "res/art/Art.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: draw-desktop-icons DIR\n");
    return 2;
  }
  const QString root = QString::fromLocal8Bit(argv[1]);
  int failures = 0;
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const orvix::CxImage picture = orvix::art::DrawAppIcon(size);
    QImage image(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
      const std::uint8_t* row = picture.Row(static_cast<std::uint32_t>(y));
      for (int x = 0; x < size; ++x) {
        const std::uint8_t b = row[3 * x], g = row[3 * x + 1], r = row[3 * x + 2];
        // White is the icon's transparent colour, as in the .ico mask.
        const bool clear = r == 255 && g == 255 && b == 255;
        image.setPixel(x, y, clear ? qRgba(0, 0, 0, 0) : qRgb(r, g, b));
      }
    }
    const QString folder = root + QStringLiteral("/%1x%1/apps").arg(size);
    const QString file = folder + QStringLiteral("/corvana-orvix.png");
    if (!QDir().mkpath(folder) || !image.save(file, "PNG")) {
      std::fprintf(stderr, "draw-desktop-icons: could not write %s\n", qPrintable(file));
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
