// The picture buttons' faces: which of the four a button shows, and the
// bitmap ids of each button look.
#pragma once

namespace orvix {

enum class Face { Normal, Hover, Pressed, Disabled };

// First match wins: pressed, hover, disabled, normal. A disabled button whose
// hover flag is still set shows the hover face.
Face ChooseFace(bool pressed, bool hover, bool disabled);

// One look of a button: its four face bitmaps.
struct FaceSet {
  int normal;
  int hover;
  int pressed;
  int disabled;
};

constexpr FaceSet kAutoPlayFaces{150, 151, 152, 164};
constexpr FaceSet kStopFaces{153, 154, 155, 159};
constexpr FaceSet kShowHintFaces{147, 148, 149, 163};
constexpr FaceSet kPlayHintFaces{144, 145, 146, 162};
constexpr FaceSet kCollapseFaces{138, 139, 140, 160};
constexpr FaceSet kExpandFaces{141, 142, 143, 161};

// The buttons' look while AutoPlay runs or not.
struct AutoPlayLook {
  FaceSet autoPlayFaces;
  bool showHintEnabled;
  bool playHintEnabled;
};
// Show Hint stays disabled in the collapsed window.
AutoPlayLook LookForAutoPlay(bool running, bool expanded);

inline FaceSet CollapseButtonFaces(bool expanded) { return expanded ? kCollapseFaces : kExpandFaces; }

}  // namespace orvix
