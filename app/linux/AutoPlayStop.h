// Why autoplay ended, as its summary says it.
#pragma once

namespace orvix::linuxapp {

enum class AutoPlayStop {
  None,
  GameNotFound,  // the game was never found, so AutoPlay never started
  Interrupted,   // Ctrl+C, a request to terminate, or output that cannot be written
  DisplayGone,   // the display went away (the X server ended)
  SharingStopped,  // the user stopped sharing the screen (the portal's desktop)
  MinutesOver,   // --minutes
  MouseHeld,     // the mouse button held down for three seconds
  StopKeyHeld,   // the desktop's stop key held down for three seconds
  WindowClosed,  // the game's browser window is gone
  PressRefused,  // the desktop refused to move the pointer to a button
  PlayTimeOver,  // the play time of the options
  PlayAgainOff,  // the machine was ready and "Always play again" is off
};

// "the game's window closed", ...
const char* AutoPlayStopText(AutoPlayStop stop);

}  // namespace orvix::linuxapp
