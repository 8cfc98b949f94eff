// The play controller wired as the main window wires it, in a terminal: the
// game screen and the controller on the front end's desktop, their timers on
// the front end's timer loop (which the message pumps of the controller's
// pauses also run), and the terminal's window left out of the game search.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "app/linux/CommandContext.h"
#include "app/linux/FrontEndDesktop.h"
#include "app/linux/TerminalPlayWindow.h"
#include "app/linux/TimerLoop.h"
#include "play/Engine.h"
#include "play/PlayController.h"
#include "screen/GameScreen.h"
#include "screen/image/TemplateSource.h"

namespace orvix::linuxapp {

class PlaySession {
 public:
  PlaySession(Desktop& system, TemplateSource& templates, WindowId terminalWindow);
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;
  ~PlaySession();

  // Starts the controller as the main window's initialization does (its flags,
  // the statistics panes, the search and clock delay timers), then runs the
  // loop until the search timer has the game located, `stop` holds or
  // `waitMs` have passed. True when the game is located.
  bool StartAndLocate(std::uint32_t waitMs, const std::function<bool()>& stop);

  // Runs before each timer's handler, with its id.
  std::function<void(int id)> beforeTimer;
  // Runs on each message pump after the due timers, as a command from the
  // window's buttons would (e.g. a stop asked for from outside).
  std::function<void()> onPump;
  // Told once, while the game is looked for, the zoom keys the user is to
  // press where the desktop lets the program send none.
  std::function<void(const std::string& text)> onZoomKeysForUser;

  FrontEndDesktop desktop;
  GameScreen game;
  Engine engine;
  TimerLoop timers;
  TerminalPlayWindow window;
  PlayController controller;
};

// What the user is told to press when the zoom keys are theirs to press.
std::string ZoomKeysForUserText(const ZoomResetOutcome& reset);

// Starts the session and looks for the game for up to `waitSeconds`; when it
// is not found, says so (or that an interrupt came first) after `prefix`.
[[nodiscard]] bool LocateOrSayWhy(PlaySession& session, CommandContext& context, const std::string& prefix,
                                  std::uint32_t waitSeconds);

}  // namespace orvix::linuxapp
