// The hint display: the skin's DISPLAY panel with the game's controls as
// last read and the marker over the next press, painted from HintPicture.
#pragma once
#include <QImage>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "ui/HintPicture.h"

namespace orvix::qtui {

class HintDisplay : public QWidget {
  Q_OBJECT
 public:
  explicit HintDisplay(QWidget* parent);
  void SetState(const std::string& state);
  void MarkNextPress(const std::vector<int>& presses);
  const HintPicture& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  HintPicture picture_;
  QImage background_;
  std::array<QImage, kSpriteCount> sprites_;
};

}  // namespace orvix::qtui
