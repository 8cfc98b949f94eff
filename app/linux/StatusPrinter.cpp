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
  out_ << kBackToLineStart;
  liveLine_.clear();
}

void StatusPrinter::EventLine(std::uint64_t elapsedSeconds, const std::string& text) {
  out_ << '[' << FormatElapsed(elapsedSeconds) << "] " << text << '\n';
}

void StatusPrinter::Show(const PlayStatus& status) {
  if (mode_ == Mode::LiveLine) {
    const std::string text = LiveText(status);
    if (text != liveLine_) {
      out_ << kBackToLineStart << text;
      liveLine_ = text;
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
    if (!redraw.empty()) {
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
