#include "gamepage/PageQuery.h"

#include <array>
#include <vector>

#include "game/HostOptions.h"

namespace orvix::gamepage {

namespace {

// The host options that say how the game plays; the others place its window.
constexpr std::array<const char*, 6> kGameOptions = {"seed", "reel-ms", "spins", "tokens", "play-again", "lamp-shift"};

bool IsGameOption(const std::string& name) {
  for (const char* known : kGameOptions)
    if (name == known) return true;
  return false;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Form decoding: '+' is a space, %XX a byte.
bool Decode(const std::string& text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%') {
      if (i + 2 >= text.size()) return false;
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return false;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return true;
}

// The message goes into a one-line log: control characters become '?', and a
// long address is cut.
std::string Printable(std::string text) {
  constexpr std::size_t kMaxLength = 200;
  if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return text;
}

}  // namespace

bool ParsePageQuery(const std::string& query, refgame::GameModel::Config& out, std::string& error) {
  refgame::HostOptions options;
  options.game = out;
  const auto fail = [&](const std::string& message) {
    error = Printable(message);
    out = options.game;
    return false;
  };
  std::size_t start = !query.empty() && query[0] == '?' ? 1 : 0;
  while (start <= query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string part = query.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    const std::size_t equals = part.find('=');
    std::string name;
    std::string value;
    if (!Decode(part.substr(0, equals), name) ||
        (equals != std::string::npos && !Decode(part.substr(equals + 1), value))) {
      return fail("bad escape in " + part);
    }
    if (!IsGameOption(name)) return fail("unknown option " + name);
    if (equals == std::string::npos) return fail("missing value for " + name);
    if (!refgame::ParseHostOptions({"--" + name, value}, options, error)) {
      // The host's message names the command-line form; the page's has no dashes.
      const std::size_t at = error.find("--" + name);
      if (at != std::string::npos) error.erase(at, 2);
      return fail(error);
    }
  }
  out = options.game;
  return true;
}

}  // namespace orvix::gamepage
