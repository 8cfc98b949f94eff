#include "app/linux/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace orvix::linuxapp {

namespace {

struct NamedCommand {
  const char* name;
  Command command;
};
constexpr NamedCommand kCommands[] = {
    {"scan", Command::Scan},
    {"hint", Command::Hint},
    {"play-hint", Command::PlayHint},
    {"autoplay", Command::AutoPlay},
    {"window", Command::Window},
};

bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

bool ReadWholeNumber(const std::string& text, unsigned long lowest, unsigned long highest, unsigned long& out) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  errno = 0;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < lowest || value > highest) return false;
  out = value;
  return true;
}

bool ReadPositiveNumber(const std::string& text, double highest, double& out) {
  if (text.empty() || !((text[0] >= '0' && text[0] <= '9') || text[0] == '.')) return false;
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (errno != 0 || *end != '\0' || !std::isfinite(value) || value <= 0 || value > highest) return false;
  out = value;
  return true;
}

// The options of hint, play-hint and autoplay.
void ParsePlayOptions(const std::vector<std::string>& args, CommandLine& line) {
  for (std::size_t i = 1; i < args.size() && line.error.empty(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--wait") {
      unsigned long seconds = 0;
      if (!hasValue || !ReadWholeNumber(args[++i], 1, CommandLine::kLongestWaitSeconds, seconds))
        line.error = "--wait needs a number of seconds from 1 to " + std::to_string(CommandLine::kLongestWaitSeconds);
      else
        line.waitSeconds = static_cast<std::uint32_t>(seconds);
    } else if (arg == "--minutes" && line.command == Command::AutoPlay) {
      double minutes = 0;
      if (!hasValue || !ReadPositiveNumber(args[++i], CommandLine::kMostMinutes, minutes))
        line.error = "--minutes needs a number of minutes greater than 0";
      else
        line.minutes = minutes;
    } else {
      line.error = (arg.size() > 1 && arg[0] == '-' ? "unknown option: " : "unexpected argument: ") + arg;
    }
  }
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& given) {
  CommandLine line;
  // --desktop belongs to every command, wherever it stands: taken out first.
  std::vector<std::string> args;
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (given[i] != "--desktop") {
      args.push_back(given[i]);
      continue;
    }
    line.desktop = i + 1 < given.size() ? DesktopKindNamed(given[++i]) : std::nullopt;
    if (!line.desktop) {
      line.error = "--desktop needs x11 or portal";
      return line;
    }
  }
  if (args.empty()) {
    line.error = "no command given";
    return line;
  }
  const std::string& first = args[0];
  if (IsHelp(first) || first == "help") {
    line.help = true;
    // "orvix help autoplay" is the help of autoplay.
    if (first == "help" && args.size() > 1) {
      for (const NamedCommand& c : kCommands)
        if (args[1] == c.name) line.command = c.command;
      if (line.command == Command::None) {
        line.help = false;
        line.error = "no such command: " + args[1];
      }
    }
    return line;
  }
  if (first == "--version") {
    line.version = true;
    return line;
  }
  for (const NamedCommand& c : kCommands)
    if (first == c.name) line.command = c.command;
  if (line.command == Command::None) {
    line.error = (first.size() > 1 && first[0] == '-' ? "unknown option: " : "no such command: ") + first;
    return line;
  }
  // Help wins over whatever else the line holds.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (IsHelp(args[i])) {
      line.help = true;
      return line;
    }
  }
  if (line.command == Command::Scan) {
    line.scan = scan::ParseScanOptions(std::vector<std::string>(args.begin() + 1, args.end()));
    line.help = line.scan.help;  // "/?", orvix-scan's own spelling of help
    line.error = line.scan.error;
    return line;
  }
  if (line.command == Command::Window) {
    if (args.size() > 1) line.error = (args[1].size() > 1 && args[1][0] == '-' ? "unknown option: " : "unexpected argument: ") + args[1];
    return line;
  }
  ParsePlayOptions(args, line);
  return line;
}

const char* CommandName(Command command) {
  for (const NamedCommand& c : kCommands)
    if (c.command == command) return c.name;
  return "";
}

std::string OrvixUsage() {
  return "Usage: orvix <command> [options]\n"
         "Plays the browser slot-machine game Corvana from the pixels of the screen.\n"
         "\n"
         "Commands:\n"
         "  scan        look for the game and print what the search finds, as JSON\n"
         "  hint        read the game: its state and the next press\n"
         "  play-hint   read the game and make the next press\n"
         "  autoplay    play until stopped\n"
         "  window      the program's window: hint display, Show Hint, Play Hint,\n"
         "              AutoPlay, options, tray icon and news\n"
         "\n"
         "  orvix <command> --help   the options of one command\n"
         "  orvix --version          the version\n"
         "\n"
         "The options (play speed, bet, play again, play time) are read from\n"
         "$XDG_CONFIG_HOME/orvix/Tessor.ini, or ~/.config/orvix/Tessor.ini, which is\n"
         "made with the default options when it is missing. Templates cut with\n"
         "'orvix scan --cut' are kept in the templates folder beside it.\n"
         "Keep the browser window with the game uppermost; the terminal's own window\n"
         "(named by $WINDOWID) is never taken for the game.\n"
         "\n"
         "  --desktop x11|portal   where to play, for any command. By default the\n"
         "      portal on a Wayland session ($XDG_SESSION_TYPE=wayland, or $WAYLAND_DISPLAY\n"
         "      set), else the X11 display of $DISPLAY. Through the portal the desktop asks\n"
         "      you once per run to share a monitor and allow remote interaction; the game\n"
         "      is looked for on that monitor, the zoom keys are yours to press (the program\n"
         "      says which), and stopping the sharing stops the command. Holding the mouse\n"
         "      button does not stop AutoPlay there: no program may read it on Wayland.\n"
         "\n"
         "Exit status: 0 done (autoplay, play-hint: something was played), 1 not done\n"
         "(e.g. the game was not found), 2 a usage error.\n";
}

std::string CommandUsage(Command command) {
  const std::string wait =
      "  --wait S      look for the game at most S seconds (default " +
      std::to_string(CommandLine::kDefaultWaitSeconds) + ")\n";
  switch (command) {
    case Command::Scan:
      return "Usage: " + scan::ScanUsageFor("orvix scan", "templates/ID.bmp beside Tessor.ini") +
             "  Exit status: 0, or 1 when a cut or the snapshot could not be saved.\n";
    case Command::Hint:
      return "Usage: orvix hint [--wait S]\n"
             "  Looks for the game, reads it once as Show Hint does, and prints the state it\n"
             "  read and the next press: the button and its point in the game window and on\n"
             "  the screen. Exit status 1 when the game was not found.\n" +
             wait;
    case Command::PlayHint:
      return "Usage: orvix play-hint [--wait S]\n"
             "  Looks for the game and makes one press, as Play Hint does: brings the game's\n"
             "  window to the front, reads the game and presses the first button of the\n"
             "  presses it needs. Exit status 1 when the game was not found or nothing was\n"
             "  to be pressed.\n" +
             wait;
    case Command::AutoPlay:
      return "Usage: orvix autoplay [--minutes N] [--wait S]\n"
             "  Looks for the game and plays it as AutoPlay does, with the options of\n"
             "  Tessor.ini, until one of these stops it: Ctrl+C, holding the mouse button\n"
             "  down for three seconds, closing the game's browser window, the play time\n"
             "  of the options, or N minutes of play (--minutes; decimals allowed). Through\n"
             "  the portal (--desktop portal) holding the button does not stop it; stopping\n"
             "  the screen sharing, or the game gone from the monitor, does.\n"
             "  On a terminal one status line shows the state, spins, best win and time;\n"
             "  otherwise one line is printed per event. A summary ends the run.\n"
             "  Exit status 0 when at least one spin or press was played, 1 otherwise.\n" +
             wait;
    case Command::Window:
      return "Usage: orvix window\n"
             "  Opens the program's window, as the application menu's Corvana Orvix does:\n"
             "  the hint display, Show Hint, Play Hint, AutoPlay and Collapse, the spins and\n"
             "  best win, the options dialog (menu Options), the tray icon and the news line.\n"
             "  It looks for the game while it is open. Through the portal the desktop asks\n"
             "  once, when the window first needs the screen. Hold Ctrl while it starts to\n"
             "  skip the news. Exit status 0 when the window was closed, 1 when it could not\n"
             "  be shown.\n";
    case Command::None: break;
  }
  return OrvixUsage();
}

}  // namespace orvix::linuxapp
