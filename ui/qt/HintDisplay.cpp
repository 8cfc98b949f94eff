#include "ui/qt/HintDisplay.h"

#include <QPainter>

#include "ui/qt/WindowArt.h"

namespace orvix::qtui {

HintDisplay::HintDisplay(QWidget* parent) : QWidget(parent), background_(ArtImage(156)) {
  for (int i = 0; i < kSpriteCount; ++i)
    if (kSpriteBitmapIds[i] != 0) sprites_[i] = SpriteImage(kSpriteBitmapIds[i]);
  // The paint covers the whole panel: nothing to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName(QStringLiteral("Hint display"));
}

void HintDisplay::SetState(const std::string& state) {
  picture_.SetState(state);
  update();
}

void HintDisplay::MarkNextPress(const std::vector<int>& presses) {
  picture_.MarkNextPress(presses);
  update();
}

void HintDisplay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // The part of the skin under the panel at the window's own size.
  painter.drawImage(QPoint(0, 0), background_,
                    QRect(kHintBackgroundOrigin.x, kHintBackgroundOrigin.y, width(), height()));
  for (const SpriteDraw& draw : picture_.Paint()) {
    const QImage& sprite = sprites_[static_cast<std::size_t>(draw.sprite)];
    if (!sprite.isNull()) painter.drawImage(QPoint(draw.at.x, draw.at.y), sprite);
  }
}

}  // namespace orvix::qtui
