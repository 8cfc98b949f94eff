// Writes the manual page orvix(1) from the help that `orvix --help` and each
// command's --help print, so that the two never tell different stories.
// Usage: orvix-man-page FILE
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/linux/CommandLine.h"
#include "orvix_version.h"

namespace {

using orvix::linuxapp::Command;

// One line of text as roff prints it: backslashes and minus signs escaped, and
// a line that would start with a control character made plain text.
std::string RoffLine(const std::string& line) {
  std::string out = (!line.empty() && (line[0] == '.' || line[0] == '\'')) ? "\\&" : "";
  for (const char ch : line) {
    if (ch == '\\') out += "\\e";
    else if (ch == '-') out += "\\-";
    else out += ch;
  }
  return out;
}

// Help text as it is laid out on the terminal; an empty line is a blank one.
std::string Verbatim(const std::string& text) {
  std::string out = ".nf\n";
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) out += line.empty() ? ".sp\n" : RoffLine(line) + "\n";
  return out + ".fi\n";
}

// "Plays the browser ... screen." as the NAME section's "plays the browser ... screen".
std::string Summary(const std::string& usage) {
  std::istringstream lines(usage);
  std::string line;
  std::getline(lines, line);  // "Usage: ..."
  std::getline(lines, line);
  if (!line.empty() && line.back() == '.') line.pop_back();
  if (!line.empty() && line[0] >= 'A' && line[0] <= 'Z') line[0] = static_cast<char>(line[0] - 'A' + 'a');
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: orvix-man-page FILE\n");
    return 2;
  }
  const std::string usage = orvix::linuxapp::OrvixUsage();
  std::string page =
      ".TH ORVIX 1 \"\" \"Corvana Orvix " ORVIX_VERSION_FULL "\" \"User Commands\"\n"
      ".SH NAME\n"
      "orvix \\- " + RoffLine(Summary(usage)) + "\n"
      ".SH SYNOPSIS\n"
      ".B orvix\n.I command\n.RI [ options ]\n.br\n"
      ".B orvix\n.RI [ command ]\n.B \\-\\-help\n.br\n"
      ".B orvix \\-\\-version\n"
      ".SH DESCRIPTION\n" + Verbatim(usage) +
      ".SH COMMANDS\n";
  for (const Command command : {Command::Scan, Command::Hint, Command::PlayHint, Command::AutoPlay, Command::Window})
    page += ".SS " + RoffLine(orvix::linuxapp::CommandName(command)) + "\n" +
            Verbatim(orvix::linuxapp::CommandUsage(command));
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << page;
  out.close();
  if (!out) {
    std::fprintf(stderr, "orvix-man-page: could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
