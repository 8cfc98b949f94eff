#include "browser/FirefoxPrefsFile.h"

#include <cstdint>

#include "platform/Utf8.h"

namespace orvix {

namespace {

enum class TokenKind { End, Punct, Pref, StickyPref, UserPref, True, False, OtherWord, String, Int, Error };

struct Token {
  TokenKind kind = TokenKind::End;
  char punct = 0;             // ( ) + , - ;
  std::string text;           // a string's value
  std::uint64_t number = 0;   // an integer, capped past 2^32
};

constexpr std::uint64_t kIntCap = 1ULL << 33;

bool IsWordChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class Lexer {
 public:
  // Firefox reads a NUL as the end of the file.
  explicit Lexer(const std::string& text) : text_(text), end_(text.find('\0')) {
    if (end_ == std::string::npos) end_ = text.size();
  }

  Token Next() {
    for (;;) {
      if (at_ >= end_) return Token{};
      const char c = text_[at_++];
      switch (c) {
        case '(': case ')': case '+': case ',': case '-': case ';': {
          Token token;
          token.kind = TokenKind::Punct;
          token.punct = c;
          return token;
        }
        case ' ': case '\t': case '\v': case '\f': case '\n': case '\r':
          continue;
        case '#':
          SkipLine();
          continue;
        case '/':
          if (Peek() == '/') {
            SkipLine();
            continue;
          }
          if (Peek() == '*') {
            ++at_;
            const std::size_t close = text_.find("*/", at_);
            if (close == std::string::npos || close + 2 > end_) {
              at_ = end_;
              return Error();  // an unclosed comment runs to the end
            }
            at_ = close + 2;
            continue;
          }
          return Error();
        case '"': case '\'':
          return StringToken(c);
        default:
          if (IsWordChar(c)) return Word();
          if (IsDigit(c)) return Number(c);
          return Error();
      }
    }
  }

 private:
  char Peek() const { return at_ < end_ ? text_[at_] : '\0'; }

  static Token Error() {
    Token token;
    token.kind = TokenKind::Error;
    return token;
  }

  void SkipLine() {
    while (at_ < end_ && text_[at_] != '\n' && text_[at_] != '\r') ++at_;
  }

  Token Word() {
    const std::size_t begin = at_ - 1;
    while (at_ < end_ && IsWordChar(text_[at_])) ++at_;
    const std::string word = text_.substr(begin, at_ - begin);
    Token token;
    token.kind = word == "pref"          ? TokenKind::Pref
                 : word == "sticky_pref" ? TokenKind::StickyPref
                 : word == "user_pref"   ? TokenKind::UserPref
                 : word == "true"        ? TokenKind::True
                 : word == "false"       ? TokenKind::False
                                         : TokenKind::OtherWord;
    return token;
  }

  Token Number(char first) {
    Token token;
    token.kind = TokenKind::Int;
    token.number = static_cast<std::uint64_t>(first - '0');
    while (at_ < end_ && IsDigit(text_[at_])) {
      token.number = token.number * 10 + static_cast<std::uint64_t>(text_[at_++] - '0');
      if (token.number > kIntCap) token.number = kIntCap;
    }
    // "123abc" is no number; reading goes on from the letters.
    if (at_ < end_ && IsWordChar(text_[at_])) return Error();
    return token;
  }

  // Up to `digits` hex digits as one value; nothing (and no digit taken)
  // when they are not all there.
  std::optional<std::uint32_t> Hex(int digits) {
    std::uint32_t value = 0;
    for (int i = 0; i < digits; ++i) {
      const int digit = at_ < end_ ? HexValue(text_[at_]) : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + static_cast<std::uint32_t>(digit);
      ++at_;
    }
    return value;
  }

  // A string after its opening quote. A bad escape spoils the string but
  // reading goes on to its closing quote, as Firefox does.
  Token StringToken(char quote) {
    Token token;
    token.kind = TokenKind::String;
    bool bad = false;
    for (;;) {
      if (at_ >= end_) return Error();  // unterminated
      const char c = text_[at_++];
      if (c == quote) break;
      if (c != '\\') {
        token.text += c;
        continue;
      }
      if (at_ >= end_) return Error();  // the text ends right after the backslash
      const char escaped = text_[at_++];
      switch (escaped) {
        case '"': case '\'': case '\\': token.text += escaped; break;
        case 'n': token.text += '\n'; break;
        case 'r': token.text += '\r'; break;
        case 'x': {
          const std::optional<std::uint32_t> byte = Hex(2);
          if (!byte || *byte == 0) bad = true;
          else token.text += static_cast<char>(*byte);
          break;
        }
        case 'u': {
          const std::optional<std::uint32_t> unit = Hex(4);
          if (!unit || *unit == 0 || (*unit & 0xFC00) == 0xDC00) {
            bad = true;
          } else if ((*unit & 0xFC00) == 0xD800) {
            // A high surrogate needs its low one right after it.
            std::optional<std::uint32_t> low;
            if (at_ + 1 < end_ && text_[at_] == '\\' && text_[at_ + 1] == 'u') {
              at_ += 2;
              low = Hex(4);
            }
            if (!low || (*low & 0xFC00) != 0xDC00) bad = true;
            else AppendUtf8(token.text, 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00));
          } else {
            AppendUtf8(token.text, *unit);
          }
          break;
        }
        default:
          // An unknown escape; a line end after the backslash is read again.
          if (escaped == '\n' || escaped == '\r') --at_;
          bad = true;
      }
    }
    return bad ? Error() : token;
  }

  const std::string& text_;
  std::size_t end_;
  std::size_t at_ = 0;
};

class Parser {
 public:
  explicit Parser(const std::string& text) : lexer_(text) {}

  std::vector<PrefsAssignment> All() {
    std::vector<PrefsAssignment> assignments;
    Token token = lexer_.Next();
    while (token.kind != TokenKind::End) {
      PrefsAssignment assignment;
      if (One(token, assignment)) {
        assignments.push_back(std::move(assignment));
        token = lexer_.Next();
      } else {
        token = Recover(token);
      }
    }
    return assignments;
  }

 private:
  static bool IsPunct(const Token& token, char c) { return token.kind == TokenKind::Punct && token.punct == c; }

  // One call from its first token; on an error, `token` is left at the token
  // that broke it.
  bool One(Token& token, PrefsAssignment& out) {
    if (token.kind != TokenKind::Pref && token.kind != TokenKind::StickyPref && token.kind != TokenKind::UserPref)
      return false;
    out.user = token.kind == TokenKind::UserPref;
    if (!IsPunct(token = lexer_.Next(), '(')) return false;
    if ((token = lexer_.Next()).kind != TokenKind::String) return false;
    out.name = token.text;
    if (!IsPunct(token = lexer_.Next(), ',')) return false;
    token = lexer_.Next();
    if (!Value(token, out)) return false;
    // No attributes (", sticky"): those belong to the browser's own default files.
    if (!IsPunct(token = lexer_.Next(), ')')) return false;
    return IsPunct(token = lexer_.Next(), ';');
  }

  bool Value(Token& token, PrefsAssignment& out) {
    switch (token.kind) {
      case TokenKind::String:
        out.value = token.text;
        out.isString = true;
        return true;
      case TokenKind::True: out.value = "true"; return true;
      case TokenKind::False: out.value = "false"; return true;
      case TokenKind::Int:
        if (token.number > 0x7FFFFFFFULL) return false;
        out.value = std::to_string(token.number);
        return true;
      case TokenKind::Punct:
        if (token.punct == '+' || token.punct == '-') {
          const bool negative = token.punct == '-';
          token = lexer_.Next();
          if (token.kind != TokenKind::Int || token.number > 0x7FFFFFFFULL + (negative ? 1 : 0)) return false;
          out.value = std::to_string(token.number);
          if (negative && token.number != 0) out.value.insert(0, 1, '-');
          return true;
        }
        return false;
      default:
        return false;
    }
  }

  // Skips to the token after the next ';'.
  Token Recover(Token token) {
    while (token.kind != TokenKind::End && !IsPunct(token, ';')) token = lexer_.Next();
    return token.kind == TokenKind::End ? token : lexer_.Next();
  }

  Lexer lexer_;
};

}  // namespace

std::vector<PrefsAssignment> PrefsAssignments(const std::string& text) { return Parser(text).All(); }

void ReadPreference(const std::string& text, const std::string& name, PreferenceValue& value) {
  for (PrefsAssignment& assignment : PrefsAssignments(text)) {
    if (assignment.name != name) continue;
    (assignment.user ? value.user : value.defaultValue) = std::move(assignment.value);
  }
}

}  // namespace orvix
