#include "ticker/LocalAddress.h"

#include <string>

namespace orvix {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  c = Lower(c);
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// %XX escapes decoded, as the system does before it opens a file: URL's path.
std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// What follows "http://": the authority runs to the first "/", "?" or "#". A "@"
// in it would make everything before it a user name and the host what follows.
bool IsLoopbackAuthority(std::string_view rest) {
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  for (char c : authority)
    if (c == '@' || c == '\\' || c == '%' || static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;
  // The host ends at the port's ":", except inside the brackets of an IPv6 address.
  std::size_t hostEnd = authority.find(':');
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    hostEnd = close + 1;
  }
  const std::string_view host = authority.substr(0, hostEnd);
  if (hostEnd < authority.size()) {
    if (authority[hostEnd] != ':') return false;
    const std::string_view port = authority.substr(hostEnd + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
      if (!IsDigit(c)) return false;
  }
  return EqualNoCase(host, "127.0.0.1") || EqualNoCase(host, "localhost") || EqualNoCase(host, "[::1]");
}

// What follows "file:": "//", no host or localhost, then a path from the root of
// this machine. A path that starts with a second slash or a backslash
// (file:////server/share, file:///\\server\share) opens a share on another machine.
bool IsLocalFile(std::string_view rest) {
  if (!StartsWithNoCase(rest, "//")) return false;
  rest.remove_prefix(2);
  const std::size_t pathStart = rest.find_first_of("/\\?#");
  const std::string_view host = rest.substr(0, pathStart);
  if (!host.empty() && !EqualNoCase(host, "localhost")) return false;
  if (pathStart == std::string_view::npos || rest[pathStart] != '/') return false;
  const std::string path = Unescaped(rest.substr(pathStart + 1));
  return !path.empty() && path.front() != '/' && path.front() != '\\';
}

}  // namespace

bool IsLocalAddress(std::string_view address) {
  if (StartsWithNoCase(address, "http://")) return IsLoopbackAuthority(address.substr(7));
  if (StartsWithNoCase(address, "file:")) return IsLocalFile(address.substr(5));
  return false;
}

}  // namespace orvix
