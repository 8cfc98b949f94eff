// The command line of `orvix`: one command and its options, or help, or a
// usage error (exit status 2) with the one line that says what is wrong.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/linux/DesktopChoice.h"
#include "scan/ScanOptions.h"

namespace orvix::linuxapp {

enum class Command { None, Scan, Hint, PlayHint, AutoPlay, Window };

struct CommandLine {
  // How long hint, play-hint and autoplay look for the game before they give up.
  static constexpr std::uint32_t kDefaultWaitSeconds = 20;
  static constexpr std::uint32_t kLongestWaitSeconds = 3600;
  // The longest --minutes: a year of play.
  static constexpr double kMostMinutes = 366.0 * 24 * 60;

  Command command = Command::None;
  bool help = false;     // of the command, or of orvix without one
  bool version = false;
  scan::ScanOptions scan;                      // scan's options (those of orvix-scan)
  std::uint32_t waitSeconds = kDefaultWaitSeconds;
  std::optional<double> minutes;               // autoplay --minutes N
  std::optional<DesktopKind> desktop;          // --desktop x11|portal, of any command
  std::string error;                           // a usage error; empty when the line is good
};

// The arguments after the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// "scan", "hint", "play-hint", "autoplay", "window"; "" for None.
const char* CommandName(Command command);
// The help of orvix, and of one command.
std::string OrvixUsage();
std::string CommandUsage(Command command);

}  // namespace orvix::linuxapp
