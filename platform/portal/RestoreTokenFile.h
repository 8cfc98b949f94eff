// The portal's restore token in a file of its own: read before the screen is
// shared, replaced by the new one after (a token is good for one start). The
// token lets whoever holds it share the screen without asking, so its file is
// the user's alone (mode 0600), in a folder made for the user alone where
// missing; it is written to a temporary file that is then renamed over the
// old one, so that it is never seen half-written or readable by others.
#pragma once
#include <string>

namespace orvix::portal {

// The token kept at `path`; empty when there is none, the file cannot be read
// or holds no usable token (tokens are one line of printable characters).
std::string ReadRestoreToken(const std::string& path);

// Keeps `token` at `path`; an empty token removes the file. False, with a
// one-line reason in `error`, when it cannot be written.
bool WriteRestoreToken(const std::string& path, const std::string& token, std::string& error);

}  // namespace orvix::portal
