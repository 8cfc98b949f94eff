// A button drawn from four pictures, its faces (normal, hover, pressed,
// disabled), chosen as the Windows picture button chooses them. Beyond the
// face's edge the window's skin shows through. Its accessible name is its
// command ("AutoPlay", "Show Hint", ...), so a screen reader can press it.
#pragma once
#include <QAbstractButton>
#include <QImage>
#include <array>

#include "ui/ButtonFaces.h"

namespace orvix::qtui {

class PictureButton : public QAbstractButton {
  Q_OBJECT
 public:
  PictureButton(const QString& command, QWidget* parent);
  // Loads the four faces, forgets the hover look; repainted by the caller.
  void SetFaces(const FaceSet& faces);
  Face ShownFace() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  std::array<QImage, 4> faces_;
  bool hover_ = false;
};

}  // namespace orvix::qtui
