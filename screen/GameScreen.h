// The game screen: locating the game window and its anchor, reading the game's
// controls and numbers, and playing a press list as clicks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/Types.h"
#include "screen/AreaOffset.h"
#include "screen/image/CxImage.h"
#include "screen/ScreenAccess.h"
#include "screen/image/TemplateSource.h"
#include "screen/ZoomReset.h"

namespace orvix {

// Text the reader returns while the game is not located: 250 dots.
extern const std::string kNotLocatedState;

// The locator's state (one set for the program, which has one GameScreen).
struct LocatorState {
  WindowId confirmedWindow = 0;
  WindowId ownMainWindow = 0;
  WindowRect previousRect;
  WindowId previousWindow = 0;
  int regionCounter = 0;
  bool found = false;
  bool zoomResetPending = false;
  std::uint32_t zoomResetTime = 0;
  ZoomResetOutcome zoomReset;  // the last reset that fell due
  Point lastFound;
  bool leftThird = false;
};

// The two digit styles of the game's number displays.
enum class DigitSet { Orange, Dark };

class GameScreen {
 public:
  GameScreen(Desktop& desktop, TemplateSource& templates);
  virtual ~GameScreen();
  GameScreen(const GameScreen&) = delete;
  GameScreen& operator=(const GameScreen&) = delete;

  // Fields, in window coordinates of the game window.
  WindowId gameWindow = 0;
  std::int32_t anchorX = 0;
  std::int32_t anchorY = 0;
  Point buttonPoints[5];

  // --- locating ---
  bool FindGameArea();
  bool ChooseGameWindow();
  bool HasGameWindow() const { return gameWindow != 0; }
  bool IsLocated() const { return gameWindow != 0 && anchorX != 0 && anchorY != 0; }
  bool IsGameWindowForeground();
  bool BringGameWindowToFront();
  void SetOwnMainWindow(WindowId window) { locator_.ownMainWindow = window; }
  bool IsZoomResetPending() const { return locator_.zoomResetPending; }
  const ZoomResetOutcome& LastZoomReset() const { return locator_.zoomReset; }
  bool IsLeftThird() const { return locator_.leftThird; }
  const LocatorState& Locator() const { return locator_; }
  // Which anchor template set the current anchor (0 while there is no anchor).
  int AnchorTemplateId() const { return anchorTemplateId_; }

  // --- reading ---
  void FillButtonPoints();
  char ReadSpinLit();
  char ReadBetOneLit();
  char ReadBetMaxLit();
  char ReadPlayAgain();
  int ReadBet();
  int ReadWin();
  int ReadTokens();
  std::string ReadState();
  // The game window, the anchor and the pixels the last reading read, as one
  // number: equal numbers, the same picture.
  std::uint64_t PictureSignature() const;

  // --- playing ---
  bool PlayPresses(const std::vector<int>& presses);
  // How many clicks the last PlayPresses made.
  int ClicksMade() const { return clicksMade_; }
  // The button of the last click it made (ButtonIndex), -1 when it made none.
  int LastPressMade() const { return lastPressMade_; }

  Desktop& GetDesktop() { return desktop_; }
  ScreenAccess& Screen() { return screen_; }

 private:
  int ReadNumber(int left, int top, int right, int bottom, DigitSet set, int step);
  int ClassifyDigit(const CxImage& glyph, DigitSet set);
  // The anchor colour checks around a primary anchor template found at `found`.
  bool ConfirmPrimary(Point found);
  char ReadControl(const PixelArea& area, int firstTemplate, int secondTemplate);
  void ApplyZoomReset();
  bool ChooseMonitor(WindowId monitor);
  void ClearAnchor();

  Desktop& desktop_;
  ScreenAccess screen_;
  // How far the reader reads from an anchor: each search cycle's snapshot
  // takes that much around its region.
  AreaOffset readerReach_;
  LocatorState locator_;
  int anchorTemplateId_ = 0;
  std::string lastState_;
  int clicksMade_ = 0;
  int lastPressMade_ = -1;
};

}  // namespace orvix
