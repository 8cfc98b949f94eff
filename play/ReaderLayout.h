// Where the game's controls and displays lie relative to the anchor, in window
// coordinates of the game window. All areas are inclusive rectangles. The
// offset tables are also what the window snapshot's extent is computed from.
#pragma once
#include "platform/Types.h"
#include "screen/AreaOffset.h"

namespace orvix {

namespace reader {
// Click points by button index (none for index 3).
constexpr Point kSpinButton{-8, 291};
constexpr Point kBetOneButton{-107, 275};
constexpr Point kBetMaxButton{-104, 305};
constexpr Point kPlayAgainButton{-217, 200};
// Play again when it was found through the anchor templates: right of that find.
constexpr Point kPlayAgainFromAnchorFind{90, 0};

// The control probes.
constexpr AreaOffset kSpinProbe{-16, 272, 1, 313};
constexpr AreaOffset kBetOneProbe{-123, 268, -111, 281};
constexpr AreaOffset kBetMaxProbe{-115, 299, -95, 313};
constexpr AreaOffset kPlayAgainProbe{-227, 188, -206, 207};
// The play-again screen shows the anchor element elsewhere; searched here.
constexpr AreaOffset kPlayAgainAnchorSearch{-82, -66, 216, 86};

// The number displays.
constexpr AreaOffset kBetReading{-296, 270, -278, 279};
constexpr AreaOffset kWinReading{-309, 298, -264, 307};
constexpr AreaOffset kTokensReading{53, 1, 133, 10};
}  // namespace reader

constexpr Point PointFrom(Point a, Point offset) { return {a.x + offset.x, a.y + offset.y}; }

inline Point SpinButtonPoint(Point a) { return PointFrom(a, reader::kSpinButton); }
inline Point BetOneButtonPoint(Point a) { return PointFrom(a, reader::kBetOneButton); }
inline Point BetMaxButtonPoint(Point a) { return PointFrom(a, reader::kBetMaxButton); }
inline Point PlayAgainButtonPoint(Point a) { return PointFrom(a, reader::kPlayAgainButton); }
inline Point PlayAgainPointFromAnchorFind(Point p) { return PointFrom(p, reader::kPlayAgainFromAnchorFind); }

inline PixelArea SpinProbeArea(Point a) { return OffsetArea(a, reader::kSpinProbe); }
inline PixelArea BetOneProbeArea(Point a) { return OffsetArea(a, reader::kBetOneProbe); }
inline PixelArea BetMaxProbeArea(Point a) { return OffsetArea(a, reader::kBetMaxProbe); }
inline PixelArea PlayAgainProbeArea(Point a) { return OffsetArea(a, reader::kPlayAgainProbe); }
inline PixelArea PlayAgainAnchorArea(Point a) { return OffsetArea(a, reader::kPlayAgainAnchorSearch); }

inline PixelArea BetReadingArea(Point a) { return OffsetArea(a, reader::kBetReading); }
inline PixelArea WinReadingArea(Point a) { return OffsetArea(a, reader::kWinReading); }
inline PixelArea TokensReadingArea(Point a) { return OffsetArea(a, reader::kTokensReading); }

}  // namespace orvix
