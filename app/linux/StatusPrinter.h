// What autoplay shows while it plays. On a terminal: one status line, redrawn
// in place (carriage return, the line cleared) whenever its text changes:
// the status message, the state read, spins, best win and the elapsed time.
// Into a pipe or file: one line per event instead, each stamped with the
// elapsed time: the state read changed, the status message changed, the spin
// count or best win changed, and the command's own notes (start, stop).
// The status line is cut to the terminal's width, so that it never wraps
// (a wrapped line could not be redrawn in place), and a terminal without
// escapes (TERM=dumb) gets it overwritten with spaces instead.
#pragma once
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace orvix::linuxapp {

struct PlayStatus {
  std::string message;  // the status pane's text ("Playing...", "Game Not Found", ...)
  std::string state;    // the state string read last ("" before the first reading)
  int spins = 0;
  int best = 0;
  std::uint64_t elapsedSeconds = 0;  // of AutoPlay
};

// Whole seconds as hours, minutes and seconds, "01:02:03"; the hours are not wrapped.
std::string FormatElapsed(std::uint64_t seconds);
// The state string as a person reads it: the not-located string is "not located".
std::string DescribeState(const std::string& state);

// What the terminal can do: erase a line by escape, and its width now (0:
// unknown, the line is not cut).
struct TerminalTraits {
  bool escapes = true;
  std::function<int()> columns;
};

class StatusPrinter {
 public:
  enum class Mode { LiveLine, EventLines };

  StatusPrinter(std::ostream& out, Mode mode, TerminalTraits terminal = {})
      : out_(out), mode_(mode), terminal_(std::move(terminal)) {}
  StatusPrinter(const StatusPrinter&) = delete;
  StatusPrinter& operator=(const StatusPrinter&) = delete;

  void Show(const PlayStatus& status);
  // A line of its own; on a terminal above the status line, which is drawn again after it.
  void Note(const std::string& text, std::uint64_t elapsedSeconds);
  // Clears the status line (before the summary is printed).
  void Finish();

 private:
  void ClearLine();
  void DrawLine(const std::string& text);
  void EventLine(std::uint64_t elapsedSeconds, const std::string& text);
  std::string FitToWidth(std::string text) const;

  std::ostream& out_;
  Mode mode_;
  TerminalTraits terminal_;
  PlayStatus last_;
  bool shownAny_ = false;
  std::string liveLine_;  // the status line as drawn ("" when none is)
};

}  // namespace orvix::linuxapp
