// Where the game's controls and displays lie relative to the anchor, in window
// coordinates of the game window. All areas are inclusive rectangles.
#pragma once
#include "platform/Types.h"

namespace orvix {

// Click points by button index (none for index 3).
inline Point SpinButtonPoint(Point a) { return {a.x - 8, a.y + 291}; }
inline Point BetOneButtonPoint(Point a) { return {a.x - 107, a.y + 275}; }
inline Point BetMaxButtonPoint(Point a) { return {a.x - 104, a.y + 305}; }
inline Point PlayAgainButtonPoint(Point a) { return {a.x - 217, a.y + 200}; }
// Where play again is clicked when it was found through the anchor templates at p.
inline Point PlayAgainPointFromAnchorFind(Point p) { return {p.x + 90, p.y}; }

// The control probes.
inline Rect SpinProbeArea(Point a) { return {a.x - 16, a.y + 272, a.x + 1, a.y + 313}; }
inline Rect BetOneProbeArea(Point a) { return {a.x - 123, a.y + 268, a.x - 111, a.y + 281}; }
inline Rect BetMaxProbeArea(Point a) { return {a.x - 115, a.y + 299, a.x - 95, a.y + 313}; }
inline Rect PlayAgainProbeArea(Point a) { return {a.x - 227, a.y + 188, a.x - 206, a.y + 207}; }
// The play-again screen shows the anchor element elsewhere; searched here.
inline Rect PlayAgainAnchorArea(Point a) { return {a.x - 82, a.y - 66, a.x + 216, a.y + 86}; }

// The number displays.
inline Rect BetReadingArea(Point a) { return {a.x - 296, a.y + 270, a.x - 278, a.y + 279}; }
inline Rect WinReadingArea(Point a) { return {a.x - 309, a.y + 298, a.x - 264, a.y + 307}; }
inline Rect TokensReadingArea(Point a) { return {a.x + 53, a.y + 1, a.x + 133, a.y + 10}; }

}  // namespace orvix
