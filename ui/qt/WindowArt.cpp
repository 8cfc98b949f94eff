#include "ui/qt/WindowArt.h"

#include <QString>

namespace orvix::qtui {

QImage ArtImage(int id) {
  QImage image(QStringLiteral(":/res/%1.bmp").arg(id));
  return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

QImage SpriteImage(int id) {
  QImage image = ArtImage(id);
  if (image.isNull()) return image;
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((row[x] & 0xFFFFFF) == 0xFFFFFF) row[x] = 0;
  }
  return image;
}

QIcon ArtIcon(int id) { return QIcon(QStringLiteral(":/res/%1.ico").arg(id)); }

}  // namespace orvix::qtui
