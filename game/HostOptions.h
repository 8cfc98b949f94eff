// The game host's command line: where its window goes, how the game plays and
// where the log is written.
#pragma once
#include <string>
#include <vector>

#include "game/GameModel.h"

namespace orvix::refgame {

struct HostOptions {
  GameModel::Config game;
  int zoom = 100;
  int scale = 100;  // the display scale the window is drawn for, in percent
  int x = 60;
  int y = 40;
  int width = 1024;
  int height = 660;
  std::string logPath;  // empty: orvix-gamehost.log in the temporary folder, never the current one
  std::string title = "Corvana - Slots - Games - Google Chrome";
};

// Reads "--name value" pairs (arguments after the program name). Unknown names,
// missing or malformed values and out-of-range numbers fail with a message;
// `out` then holds the defaults and what was read before the fault.
[[nodiscard]] bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error);
std::string HostUsage();

}  // namespace orvix::refgame
