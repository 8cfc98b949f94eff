// Where everything of the reference game lies, as offsets from the anchor: the
// centre of the lamp at the top of the machine, between the title and the token
// display. The program reads and clicks the game at exactly these offsets, so the
// renderer draws at them and the template cutter cuts from them.
// Areas are inclusive rectangles (left, top, right, bottom), anchor-relative.
#pragma once
#include "platform/Types.h"

namespace orvix::refgame::layout {

// The game canvas (the picture of the machine at 100 %) and the anchor in it.
constexpr int kCanvasWidth = 572;
constexpr int kCanvasHeight = 420;
constexpr Point kAnchorInCanvas{332, 84};

// --- button points ---
constexpr Point kSpinPoint{-8, 291};
constexpr Point kBetOnePoint{-107, 275};
constexpr Point kBetMaxPoint{-104, 305};
constexpr Point kPlayAgainPoint{-217, 200};        // the in-game play-again button
constexpr Point kPanelPlayAgainOffset{90, 0};      // from a confirmed lamp find

// --- what is drawn where (and clicked) ---
constexpr PixelArea kSpinButton{-20, 266, 4, 316};
constexpr PixelArea kBetOneButton{-130, 264, -84, 286};
constexpr PixelArea kBetMaxButton{-132, 292, -76, 318};
constexpr PixelArea kPlayAgainButton{-262, 190, -172, 210};  // centred on kPlayAgainPoint
constexpr PixelArea kPanelPlayAgainButton{56, -8, 124, 8};  // centred on kPanelPlayAgainOffset
constexpr PixelArea kPlayAgainPanel{38, -10, 140, 14};       // dark panel over the token display

// --- control probes ---
constexpr PixelArea kSpinProbeArea{-16, 272, 1, 313};
constexpr PixelArea kBetOneProbeArea{-123, 268, -111, 281};
constexpr PixelArea kBetMaxProbeArea{-115, 299, -95, 313};
constexpr PixelArea kPlayAgainProbeArea{-227, 188, -206, 207};
constexpr PixelArea kPlayAgainLampSearchArea{-82, -66, 216, 86};

// --- the anchor colour checks ---
constexpr PixelArea kDarkCheckArea{35, -8, 140, 10};
constexpr PixelArea kOrangeBelowArea{20, 12, 30, 28};
constexpr PixelArea kOrangeAboveArea{20, -23, 30, -7};
constexpr Colour kPanelDark = 0x212121;
constexpr Colour kSignalOrange = 0x0096FF;

// --- number displays ---
constexpr PixelArea kBetArea{-296, 270, -278, 279};
constexpr PixelArea kWinArea{-309, 298, -264, 307};
constexpr PixelArea kTokensArea{53, 1, 133, 10};
constexpr PixelArea kBetDisplay{-301, 266, -271, 284};   // LCD window around kBetArea
constexpr PixelArea kWinDisplay{-314, 294, -256, 312};   // LCD window around kWinArea
constexpr PixelArea kTokensDisplay{46, -5, 139, 14};     // black window around kTokensArea
constexpr int kBetStep = 1;
constexpr int kWinStep = 3;
constexpr int kTokensStep = 2;

// The two digit styles: the token display draws orange digits on black (read
// exactly), the bet and win LCDs draw near-black digits on a light background.
constexpr Colour kOrangeDigit = 0x37A8E6;
constexpr Colour kOrangeOther = 0x000000;
constexpr int kOrangeTolerance = 0;
constexpr Colour kDarkKept = 0x000000;
constexpr Colour kDarkOther = 0x646464;
constexpr int kDarkTolerance = 45;

// --- the lamp (the anchor element) ---
constexpr int kLampHalfWidth = 3;   // body columns -3..3
constexpr int kLampHalfHeight = 12; // body rows -12..12
constexpr int kLampCoreHalf = 6;    // rows -6..6 are the core, the rest the caps
constexpr int kLampBezel = 6;       // bezel columns 4..6 either side

// --- where each control template is cut (anchor-relative, inclusive) ---
constexpr PixelArea kCut998{-3, -11, 3, 11};   // 7 x 23, lamp in its normal look
constexpr PixelArea kCut997{-3, -12, 2, 12};   // 6 x 25, lamp while the reels turn
constexpr PixelArea kCut996{-3, -12, 3, 12};   // 7 x 25, lamp while a win is shown
constexpr PixelArea kCut157{-6, -6, 6, 6};     // 13 x 13, lamp core, normal
constexpr PixelArea kCut193{-6, -6, 6, 6};     // 13 x 13, lamp core, reels turning
constexpr PixelArea kCut165{-13, 280, -3, 301};  // 11 x 22, lit spin button
constexpr PixelArea kCut166{-121, 271, -113, 278};  // 9 x 8, lit bet-one icon
constexpr PixelArea kCut190{-120, 272, -115, 277};  // 6 x 6, bet-one icon at bet 5
constexpr PixelArea kCut167{-110, 302, -100, 309};  // 11 x 8, lit bet-max label
constexpr PixelArea kCut191{-110, 301, -101, 309};  // 10 x 9, bet-max label at bet 5
constexpr PixelArea kCut192{-223, 196, -212, 204};  // 12 x 9, in-game play-again label

constexpr PixelArea Offset(const PixelArea& r, Point by) {
  return PixelArea{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}
constexpr Point Offset(Point p, Point by) { return Point{p.x + by.x, p.y + by.y}; }
constexpr bool Contains(const PixelArea& r, Point p) {
  return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

}  // namespace orvix::refgame::layout
