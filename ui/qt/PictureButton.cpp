#include "ui/qt/PictureButton.h"

#include <QPainter>

#include "ui/qt/WindowArt.h"

namespace orvix::qtui {

PictureButton::PictureButton(const QString& command, QWidget* parent) : QAbstractButton(parent) {
  setText(command);
  setAccessibleName(command);
  setCursor(Qt::PointingHandCursor);
  // Not in the tab order, as on Windows; the window's buttons are pressed with the mouse.
  setFocusPolicy(Qt::NoFocus);
}

void PictureButton::SetFaces(const FaceSet& faces) {
  const int ids[4] = {faces.normal, faces.hover, faces.pressed, faces.disabled};
  for (int i = 0; i < 4; ++i) faces_[i] = ArtImage(ids[i]);
  hover_ = false;
}

Face PictureButton::ShownFace() const { return ChooseFace(isDown(), hover_, !isEnabled()); }

QSize PictureButton::sizeHint() const { return {104, 32}; }

void PictureButton::paintEvent(QPaintEvent*) {
  const QImage& face = faces_[static_cast<int>(ShownFace())];
  if (face.isNull()) return;
  QPainter painter(this);
  // Whole pixels stay whole at any scale: no smoothing.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QPoint(0, 0), face);
}

void PictureButton::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  // Only the active window's buttons light up.
  if (window()->isActiveWindow()) {
    hover_ = true;
    update();
  }
}

void PictureButton::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  if (hover_) {
    hover_ = false;
    update();
  }
}

}  // namespace orvix::qtui
