#include "app/linux/AutoPlayStop.h"

namespace orvix::linuxapp {

const char* AutoPlayStopText(AutoPlayStop stop) {
  switch (stop) {
    case AutoPlayStop::None: return "not stopped";
    case AutoPlayStop::GameNotFound: return "the game was not found";
    case AutoPlayStop::Interrupted: return "interrupted";
    case AutoPlayStop::DisplayGone: return "the display went away";
    case AutoPlayStop::SharingStopped: return "the screen sharing was stopped";
    case AutoPlayStop::MinutesOver: return "the minutes of --minutes are over";
    case AutoPlayStop::MouseHeld: return "the mouse button was held down";
    case AutoPlayStop::StopKeyHeld: return "the stop key was held down";
    case AutoPlayStop::WindowClosed: return "the game's window closed";
    case AutoPlayStop::PressRefused: return "the desktop refused to move the pointer to the game's button";
    case AutoPlayStop::PlayTimeOver: return "the play time is over";
    case AutoPlayStop::PlayAgainOff: return "the game was ready and Always play again is off";
  }
  return "";
}

}  // namespace orvix::linuxapp
