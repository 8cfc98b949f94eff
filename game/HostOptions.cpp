#include "game/HostOptions.h"

#include <cerrno>
#include <cstdlib>

namespace orvix::refgame {

namespace {

bool ReadInt(const std::string& text, long low, long high, long& value) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  value = v;
  return true;
}

}  // namespace

std::string HostUsage() {
  return "orvix-gamehost [--zoom 25..300] [--scale 100..400] [--seed N] [--reel-ms N] [--spins N] [--tokens N]\n"
         "               [--play-again button|panel|alternate] [--x N] [--y N] [--width N] [--height N]\n"
         "               [--lamp-shift -255..255] [--top-bet-lights XXX] [--log PATH] [--title TEXT]\n"
         "  --top-bet-lights: spin, bet one, bet max at bet 5 when ready, X lit or . dark (default XXX)";
}

bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error) {
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const std::string& name = args[i];
    if (i + 1 >= args.size()) {
      error = "missing value for " + name;
      return false;
    }
    const std::string& value = args[i + 1];
    long n = 0;
    auto number = [&](long low, long high) {
      if (ReadInt(value, low, high, n)) return true;
      error = "bad value for " + name + ": " + value;
      return false;
    };
    if (name == "--zoom") {
      if (!number(25, 300)) return false;
      out.zoom = static_cast<int>(n);
    } else if (name == "--scale") {
      if (!number(100, 400)) return false;
      out.scale = static_cast<int>(n);
    } else if (name == "--seed") {
      if (!number(0, 0x7FFFFFFF)) return false;
      out.game.seed = static_cast<std::uint32_t>(n);
    } else if (name == "--reel-ms") {
      if (!number(0, 600000)) return false;
      out.game.reelTimeMs = static_cast<std::uint32_t>(n);
    } else if (name == "--spins") {
      if (!number(0, 1000000)) return false;
      out.game.gameLengthSpins = static_cast<int>(n);
    } else if (name == "--tokens") {
      if (!number(0, 99999999)) return false;
      out.game.startTokens = static_cast<int>(n);
    } else if (name == "--play-again") {
      if (value == "button") out.game.playAgainWay = PlayAgainWay::InGameButton;
      else if (value == "panel") out.game.playAgainWay = PlayAgainWay::LampPanel;
      else if (value == "alternate") out.game.playAgainWay = PlayAgainWay::Alternate;
      else {
        error = "bad value for --play-again: " + value;
        return false;
      }
    } else if (name == "--x" || name == "--y") {
      if (!number(-30000, 30000)) return false;
      (name == "--x" ? out.x : out.y) = static_cast<int>(n);
    } else if (name == "--width" || name == "--height") {
      if (!number(200, 8000)) return false;
      (name == "--width" ? out.width : out.height) = static_cast<int>(n);
    } else if (name == "--lamp-shift") {
      if (!number(-255, 255)) return false;
      out.game.lampShift = static_cast<int>(n);
    } else if (name == "--top-bet-lights") {
      if (value.size() != 3 || value.find_first_not_of("X.") != std::string::npos) {
        error = "bad value for --top-bet-lights: " + value + " (three of X or .)";
        return false;
      }
      for (std::size_t control = 0; control < 3; ++control) out.game.litAtTopBet[control] = value[control] == 'X';
    } else if (name == "--log") {
      out.logPath = value;
    } else if (name == "--title") {
      if (value.empty()) {
        error = "the title must not be empty";
        return false;
      }
      out.title = value;
    } else {
      error = "unknown option " + name;
      return false;
    }
  }
  return true;
}

}  // namespace orvix::refgame
