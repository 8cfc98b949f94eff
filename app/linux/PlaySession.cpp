#include "app/linux/PlaySession.h"

#include <cstdlib>
#include <ctime>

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
  timers.RunUntil([&] { return game.IsLocated() || stop() || desktop.TickCount() - start >= waitMs; });
  return game.IsLocated();
}

bool LocateOrSayWhy(PlaySession& session, CommandContext& context, const std::string& prefix,
                    std::uint32_t waitSeconds) {
  Desktop& desktop = session.desktop;
  if (session.StartAndLocate(waitSeconds * 1000u, [&] { return context.StopAsked() || desktop.DisplayGone(); }))
    return true;
  context.err << prefix
              << (desktop.DisplayGone() ? "the display went away before the game was found\n"
                  : context.StopAsked() ? "interrupted before the game was found\n"
                                        : "the game was not found\n");
  return false;
}

}  // namespace orvix::linuxapp
