// The window's pictures, from the same bitmaps as the Windows program's
// resources (res/window.qrc), by their resource ids.
#pragma once
#include <QIcon>
#include <QImage>

namespace orvix::qtui {

// A bitmap by its id; a null image when it is missing.
QImage ArtImage(int id);
// A sprite: its pure white pixels (0xFFFFFF exactly) transparent.
QImage SpriteImage(int id);
// An icon resource by its id (128 the window's, 133 play, 134 browse).
QIcon ArtIcon(int id);

}  // namespace orvix::qtui
