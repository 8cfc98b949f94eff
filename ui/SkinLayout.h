// The main window's pixel arithmetic: text panes from the client size, the
// fixed control positions, the display scaling, and the collapse step.
#pragma once
#include <array>
#include <optional>

#include "platform/Types.h"

namespace orvix {

constexpr int kPaneCount = 5;
// Height the window loses when collapsed, whatever the display scaling.
constexpr int kCollapseStep = 232;
// The skin's own size: the client area at 96 pixels per inch.
constexpr int kSkinWidth = 227;
constexpr int kSkinHeight = 328;

// Pane rectangles (left, top, right, bottom) for a client area of width x height.
std::array<WindowRect, kPaneCount> PaneRectangles(int width, int height);

// A control's place in client pixels.
struct ControlPlace {
  int id = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ControlPlace&, const ControlPlace&) = default;
};

// Where start-up puts the ticker placeholder 1010 for a client area of width x height.
ControlPlace TickerPlaceholderPlace(int width, int height);
// Where start-up puts the four buttons: Show Hint, Play Hint, AutoPlay, Collapse.
std::array<ControlPlace, 4> ButtonPlaces();
// The hint display as dialog template 102 places it with its own font
// ("MS Sans Serif" 8 at 96 pixels per inch): 7, 7, 137 x 109 dialog units.
ControlPlace TemplateHintDisplayPlace();
// Where the hint display goes on a scaled display.
ControlPlace ScaledHintDisplayPlace();

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// The display's logical pixels per inch: the mean of both axes, rounded down.
int DisplayDpi(int logPixelsX, int logPixelsY);
// The window size for a display of `dpi` and a skin bitmap of the given size;
// none at 96 or less, where the window keeps its template size.
std::optional<Size> ScaledWindowSize(int dpi, Size skinBitmap);

// Everything start-up places for a display of `dpi`: the ticker placeholder
// and the buttons at their pixel places, then the scaling. `client` is the
// client area before the window is sized for the display; `skinBitmap` the
// skin's size, none when it did not load.
struct DisplayLayout {
  ControlPlace tickerPlaceholder;
  std::array<ControlPlace, 4> buttons;
  // None when it stays where it is: on a scaled display without a skin to scale by.
  std::optional<ControlPlace> hintDisplay;
  // Above 96 dpi the window's outer size from the scaling table (none without
  // a skin, and the window keeps its size).
  std::optional<Size> windowSize;
  // At 96 or less the client area's size: the skin's own.
  std::optional<Size> clientSize;
  friend bool operator==(const DisplayLayout&, const DisplayLayout&) = default;
};
DisplayLayout LayoutForDisplay(int dpi, Size client, std::optional<Size> skinBitmap);

// A move to a monitor of another scale (WM_DPICHANGED): the layout that a
// start at `dpi` makes, with the window's top-left corner where the system
// suggests. A missing suggestion leaves the window where it is.
struct DpiChangeLayout {
  DisplayLayout layout;
  std::optional<Point> windowPosition;
};
DpiChangeLayout LayoutForDpiChange(int dpi, const WindowRect* suggested, Size client,
                                   std::optional<Size> skinBitmap);

}  // namespace orvix
