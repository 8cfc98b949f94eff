// What orvix-scan prints: one JSON object describing the locator and the reading.
#pragma once
#include <optional>
#include <string>

#include "platform/Types.h"

namespace orvix::scan {

struct ScanReport {
  bool hasWindow = false;
  WindowId handle = 0;
  std::string className, title;
  WindowRect rect;
  bool located = false;
  Point anchor;
  int anchorTemplate = 0;  // 0: none
  Point buttonPoints[5];
  std::string state;
  int bet = 0, win = 0, tokens = 0;
  bool leftThird = false;
  bool zoomResetPending = false;
  bool confirmed = false;
  int cycles = 0;
  int scalePercent = 0;               // of the game window's monitor; 0: no window
  std::optional<int> zoomOutPresses;  // Ctrl+minus presses after Ctrl+0; none: no reset sent
  std::optional<int> zoomInPresses;   // Ctrl+plus presses after Ctrl+0, from a default zoom below the fit
  std::optional<int> defaultZoom;     // the browser's default zoom in percent; none: no reset, or unreadable
  std::string advice;                 // when no zoom step fits the scale
  std::string zoomKeysForUser;        // the zoom keys the user is to press, where none could be sent
};

std::string ToJson(const ScanReport& report);
// A JSON string literal; bytes above 0x7F are taken as Latin-1 characters.
std::string JsonString(const std::string& text);

}  // namespace orvix::scan
