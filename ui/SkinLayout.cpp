#include "ui/SkinLayout.h"

namespace orvix {

std::array<WindowRect, kPaneCount> PaneRectangles(int w, int h) {
  return {{
      {9, h - 19, w - 75, h - 2},          // 0 status line
      {w - 59, h - 19, w, h - 4},          // 1 AutoPlay clock
      {w - 218, h - 138, w - 116, h - 123},  // 2 spins
      {w - 115, h - 137, w - 5, h - 124},  // 3 best win
      {w - 218, h - 125, w - 5, h - 110},  // 4 spare
  }};
}

ControlPlace TickerPlaceholderPlace(int width, int height) { return {1010, width - 75, height - 17, 71, 14}; }

std::array<ControlPlace, 4> ButtonPlaces() {
  return {{
      {1004, 17, 237, 104, 32},   // Show Hint
      {1005, 17, 271, 104, 32},   // Play Hint
      {1003, 121, 237, 104, 32},  // AutoPlay
      {1006, 121, 271, 104, 32},  // Collapse
  }};
}

ControlPlace TemplateHintDisplayPlace() { return {1009, 11, 11, 206, 177}; }

ControlPlace ScaledHintDisplayPlace() { return {1009, 8, 11, 220, 180}; }

int DisplayDpi(int logPixelsX, int logPixelsY) { return (logPixelsX + logPixelsY) / 2; }

std::optional<Size> ScaledWindowSize(int dpi, Size skin) {
  if (dpi <= 96) return std::nullopt;
  // Factors in hundredths, so that truncation is exact: 1.18 up to 120 dpi,
  // 1.21 up to 144, 1.39 above.
  const int heightFactor = dpi <= 120 ? 118 : dpi <= 144 ? 121 : 139;
  return Size{skin.width * 103 / 100, skin.height * heightFactor / 100};
}

DisplayLayout LayoutForDisplay(int dpi, Size client, std::optional<Size> skin) {
  DisplayLayout layout;
  layout.buttons = ButtonPlaces();
  if (dpi <= 96) {
    // The client area takes the skin's size and the controls follow it.
    layout.tickerPlaceholder = TickerPlaceholderPlace(kSkinWidth, kSkinHeight);
    layout.hintDisplay = TemplateHintDisplayPlace();
    layout.clientSize = Size{kSkinWidth, kSkinHeight};
    return layout;
  }
  // Placed before the window is sized, as start-up does.
  layout.tickerPlaceholder = TickerPlaceholderPlace(client.width, client.height);
  layout.windowSize = skin ? ScaledWindowSize(dpi, *skin) : std::nullopt;
  if (layout.windowSize) layout.hintDisplay = ScaledHintDisplayPlace();
  return layout;
}

DpiChangeLayout LayoutForDpiChange(int dpi, const WindowRect* suggested, Size client, std::optional<Size> skin) {
  DpiChangeLayout change{LayoutForDisplay(dpi, client, skin), std::nullopt};
  if (suggested) change.windowPosition = Point{suggested->left, suggested->top};
  return change;
}

}  // namespace orvix
