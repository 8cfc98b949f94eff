#include "app/linux/StatusPrinter.h"

#include <cstdio>

#include "screen/GameScreen.h"

namespace orvix::linuxapp {

namespace {
// Carriage return, then the terminal's erase-to-end-of-line.
constexpr const char* kBackToLineStart = "\r\x1b[K";

std::string LiveText(const PlayStatus& s) {
  std::string text = s.message.empty() ? "Starting..." : s.message;
  if (!s.state.empty()) text += "  state " + DescribeState(s.state);
  text += "  spins " + std::to_string(s.spins) + "  best " + std::to_string(s.best) + "  " +
          FormatElapsed(s.elapsedSeconds);
  return text;
}
}  // namespace

std::string FormatElapsed(std::uint64_t seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(seconds / 3600),
                static_cast<unsigned long long>(seconds / 60 % 60), static_cast<unsigned long long>(seconds % 60));
  return text;
}

std::string DescribeState(const std::string& state) { return state == kNotLocatedState ? "not located" : state; }

void StatusPrinter::ClearLine() {
  if (liveLine_.empty()) return;
  if (terminal_.escapes)
    out_ << kBackToLineStart;
  else
    out_ << '\r' << std::string(liveLine_.size(), ' ') << '\r';
  liveLine_.clear();
}

void StatusPrinter::DrawLine(const std::string& text) {
  if (terminal_.escapes) {
    out_ << kBackToLineStart << text;
  } else {
    // Over the line before: what it had beyond the new text becomes spaces.
    out_ << '\r' << text;
    if (liveLine_.size() > text.size()) out_ << std::string(liveLine_.size() - text.size(), ' ');
  }
  liveLine_ = text;
}

// One column short of the width: a terminal may move to the next line after
// writing the last column.
std::string StatusPrinter::FitToWidth(std::string text) const {
  const int columns = terminal_.columns ? terminal_.columns() : 0;
  if (columns < 2) return text;
  std::size_t end = static_cast<std::size_t>(columns - 1);
  if (text.size() <= end) return text;
  // Never half a UTF-8 character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

void StatusPrinter::EventLine(std::uint64_t elapsedSeconds, const std::string& text) {
  out_ << '[' << FormatElapsed(elapsedSeconds) << "] " << text << '\n';
}

void StatusPrinter::Show(const PlayStatus& status) {
  if (mode_ == Mode::LiveLine) {
    const std::string text = FitToWidth(LiveText(status));
    if (text != liveLine_) {
      DrawLine(text);
      out_.flush();
    }
  } else {
    const std::uint64_t t = status.elapsedSeconds;
    if (!status.state.empty() && (!shownAny_ || status.state != last_.state))
      EventLine(t, "state " + DescribeState(status.state));
    if (!status.message.empty() && (!shownAny_ || status.message != last_.message)) EventLine(t, status.message);
    if (shownAny_ && (status.spins != last_.spins || status.best != last_.best))
      EventLine(t, "spins " + std::to_string(status.spins) + ", best " + std::to_string(status.best));
    out_.flush();
  }
  last_ = status;
  shownAny_ = true;
}

void StatusPrinter::Note(const std::string& text, std::uint64_t elapsedSeconds) {
  if (mode_ == Mode::LiveLine) {
    const std::string redraw = liveLine_;
    ClearLine();
    EventLine(elapsedSeconds, text);
    if (!redraw.empty()) {  // at the start of a fresh line: nothing to overwrite
      out_ << redraw;
      liveLine_ = redraw;
    }
  } else {
    EventLine(elapsedSeconds, text);
  }
  out_.flush();
}

void StatusPrinter::Finish() {
  ClearLine();
  out_.flush();
}

}  // namespace orvix::linuxapp
