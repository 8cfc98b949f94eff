#include "ui/ButtonFaces.h"

namespace orvix {

Face ChooseFace(bool pressed, bool hover, bool disabled) {
  if (pressed) return Face::Pressed;
  if (hover) return Face::Hover;
  if (disabled) return Face::Disabled;
  return Face::Normal;
}

AutoPlayLook LookForAutoPlay(bool running, bool expanded) {
  if (running) return {kStopFaces, false, false};
  return {kAutoPlayFaces, expanded, true};
}

}  // namespace orvix
