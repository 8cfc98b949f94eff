// autoplay's progress output: one status line redrawn in place on a terminal,
// one stamped line per event into a pipe.
#include <gtest/gtest.h>

#include <sstream>

#include "app/linux/StatusPrinter.h"
#include "screen/GameScreen.h"

using namespace orvix;
using namespace orvix::linuxapp;

namespace {

constexpr const char* kRedraw = "\r\x1b[K";

PlayStatus Status(std::string message, std::string state, int spins, int best, std::uint64_t seconds) {
  return PlayStatus{std::move(message), std::move(state), spins, best, seconds};
}

std::size_t Count(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

TEST(StatusPrinter, OnATerminalOneLineIsRedrawnOnlyWhenItChanges) {
  std::ostringstream out;
  StatusPrinter printer(out, StatusPrinter::Mode::LiveLine);
  printer.Show(Status("Playing...", "XXX3.", 2, 25, 65));
  const std::string first = out.str();
  EXPECT_EQ(first.rfind(kRedraw, 0), 0u);
  for (const char* piece : {"Playing...", "XXX3.", "spins 2", "best 25", "00:01:05"})
    EXPECT_NE(first.find(piece), std::string::npos) << piece;

  printer.Show(Status("Playing...", "XXX3.", 2, 25, 65));
  EXPECT_EQ(out.str(), first) << "an unchanged line is not drawn again";
  printer.Show(Status("Waiting...", "...3.", 3, 25, 66));
  EXPECT_EQ(Count(out.str(), kRedraw), 2u);
  EXPECT_EQ(out.str().find('\n'), std::string::npos) << "the status line never moves down";

  // A note goes above the line, which comes back under it.
  printer.Note("AutoPlay started", 66);
  const std::string withNote = out.str();
  EXPECT_NE(withNote.find(std::string(kRedraw) + "[00:01:06] AutoPlay started\n"), std::string::npos);
  EXPECT_NE(withNote.substr(withNote.find('\n')).find("Waiting..."), std::string::npos);

  printer.Finish();
  const std::string end = out.str();
  EXPECT_EQ(end.substr(end.size() - 4), kRedraw) << "the line is cleared for what follows";
}

TEST(StatusPrinter, TheLineIsCutToTheTerminalsWidthNeverWrapping) {
  struct Case {
    int columns;
    std::size_t longest;  // of the line's text
  };
  const std::string full = "Playing...  state XXX3.  spins 2  best 25  00:01:05";  // 51 characters
  const Case cases[] = {{80, 51}, {52, 51}, {51, 50}, {40, 39}, {20, 19}, {2, 1}, {1, 51}, {0, 51}};
  for (const Case& c : cases) {
    std::ostringstream out;
    int columns = c.columns;
    StatusPrinter printer(out, StatusPrinter::Mode::LiveLine, TerminalTraits{true, [&] { return columns; }});
    printer.Show(Status("Playing...", "XXX3.", 2, 25, 65));
    EXPECT_EQ(out.str(), kRedraw + full.substr(0, c.longest)) << c.columns << " columns";
  }
  // The width is asked each time: a terminal made narrower cuts the next line.
  std::ostringstream out;
  int columns = 80;
  StatusPrinter printer(out, StatusPrinter::Mode::LiveLine, TerminalTraits{true, [&] { return columns; }});
  printer.Show(Status("Playing...", "XXX3.", 2, 25, 65));
  columns = 11;
  printer.Show(Status("Playing...", "XXX3.", 2, 25, 66));
  EXPECT_EQ(out.str().substr(out.str().rfind(kRedraw)), std::string(kRedraw) + "Playing...");
}

TEST(StatusPrinter, WithoutEscapesTheLineIsOverwrittenWithSpaces) {
  std::ostringstream out;
  StatusPrinter printer(out, StatusPrinter::Mode::LiveLine, TerminalTraits{false, nullptr});
  printer.Show(Status("Playing...", "XXX3.", 12, 25, 65));
  printer.Show(Status("Waiting...", "", 2, 5, 66));
  printer.Finish();
  const std::string first = "Playing...  state XXX3.  spins 12  best 25  00:01:05";
  const std::string second = "Waiting...  spins 2  best 5  00:01:06";
  EXPECT_EQ(out.str(), "\r" + first + "\r" + second + std::string(first.size() - second.size(), ' ') + "\r" +
                           std::string(second.size(), ' ') + "\r");
  EXPECT_EQ(out.str().find('\x1b'), std::string::npos);
}

TEST(StatusPrinter, IntoAPipeEachEventIsALineOfItsOwn) {
  std::ostringstream out;
  StatusPrinter printer(out, StatusPrinter::Mode::EventLines);
  printer.Show(Status("Monitoring game...", kNotLocatedState, 0, 0, 0));
  printer.Show(Status("Playing...", "XXX3.", 0, 0, 1));
  printer.Show(Status("Playing...", "XXX3.", 0, 0, 2));  // nothing new
  printer.Show(Status("Waiting...", "...3.", 0, 0, 3));
  printer.Show(Status("Playing...", "XXX3.", 1, 25, 4));
  printer.Note("stopped: interrupted", 5);
  printer.Finish();
  EXPECT_EQ(out.str(),
            "[00:00:00] state not located\n"
            "[00:00:00] Monitoring game...\n"
            "[00:00:01] state XXX3.\n"
            "[00:00:01] Playing...\n"
            "[00:00:03] state ...3.\n"
            "[00:00:03] Waiting...\n"
            "[00:00:04] state XXX3.\n"
            "[00:00:04] Playing...\n"
            "[00:00:04] spins 1, best 25\n"
            "[00:00:05] stopped: interrupted\n");
}

TEST(StatusPrinter, ElapsedTimeInHoursMinutesAndSecondsUnwrapped) {
  const std::pair<std::uint64_t, const char*> table[] = {
      {0, "00:00:00"}, {5, "00:00:05"}, {3661, "01:01:01"}, {25 * 3600, "25:00:00"}, {100 * 3600 + 59, "100:00:59"}};
  for (const auto& [seconds, text] : table) EXPECT_EQ(FormatElapsed(seconds), text) << seconds;
}

}  // namespace
