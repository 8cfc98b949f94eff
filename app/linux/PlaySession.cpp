#include "app/linux/PlaySession.h"

#include <cstdlib>
#include <ctime>

#include "screen/ZoomReset.h"

namespace orvix::linuxapp {

PlaySession::PlaySession(Desktop& system, TemplateSource& templates, WindowId terminalWindow)
    : desktop(system, terminalWindow), game(desktop, templates), timers(desktop), window(timers),
      controller(desktop, game, engine, window) {
  desktop.onPump = [this] {
    timers.FireDue();
    if (onPump) onPump();
  };
  timers.onTimer = [this](int id) {
    if (beforeTimer) beforeTimer(id);
    controller.OnTimer(id);
  };
  game.SetOwnMainWindow(terminalWindow);
}

PlaySession::~PlaySession() {
  desktop.onPump = nullptr;
  timers.onTimer = nullptr;
}

bool PlaySession::StartAndLocate(std::uint32_t waitMs, const std::function<bool()>& stop) {
  // The random bet draws from the generator, seeded once as at the window's start-up.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  controller.Start();
  const std::uint32_t start = desktop.TickCount();
  bool told = false;
  timers.RunUntil([&] {
    if (!told && game.LastZoomReset().keysForUser) {
      told = true;
      if (onZoomKeysForUser) onZoomKeysForUser(ZoomKeysForUserText(game.LastZoomReset()));
    }
    return game.IsLocated() || stop() || desktop.TickCount() - start >= waitMs;
  });
  return game.IsLocated();
}

std::string ZoomKeysForUserText(const ZoomResetOutcome& reset) {
  return "press " + ZoomKeysText(reset.zoomOutPresses, reset.zoomInPresses) +
         " in the browser that shows the game (this desktop lets no program send keys to another's window); "
         "waiting for the game at its own size";
}

bool LocateOrSayWhy(PlaySession& session, CommandContext& context, const std::string& prefix,
                    std::uint32_t waitSeconds) {
  Desktop& desktop = session.desktop;
  session.onZoomKeysForUser = [&](const std::string& text) { context.err << prefix << text << '\n'; };
  const bool located =
      session.StartAndLocate(waitSeconds * 1000u, [&] { return context.StopAsked() || desktop.DisplayGone(); });
  session.onZoomKeysForUser = nullptr;
  if (located) return true;
  context.err << prefix
              << (desktop.DisplayGone() ? "the display went away before the game was found\n"
                  : context.StopAsked() ? "interrupted before the game was found\n"
                                        : "the game was not found\n");
  return false;
}

}  // namespace orvix::linuxapp
