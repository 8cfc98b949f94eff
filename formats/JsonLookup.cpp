#include "formats/JsonLookup.h"

#include <cstdint>

#include "platform/Utf8.h"

namespace orvix {

namespace {

constexpr int kMostDepth = 256;

class Walker {
 public:
  Walker(const std::string& text, const std::vector<std::string>& path) : text_(text), path_(path) {}

  JsonFound Run() {
    Space();
    if (!Value(0, 0)) return {};
    Space();
    if (at_ != text_.size()) return {};
    return {true, found_};
  }

 private:
  void Space() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  bool Literal(const char* word) {
    for (std::size_t i = 0; word[i]; ++i, ++at_)
      if (at_ >= text_.size() || text_[at_] != word[i]) return false;
    return true;
  }

  bool Hex4(std::uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i, ++at_) {
      if (at_ >= text_.size()) return false;
      const char c = text_[at_];
      out <<= 4;
      if (c >= '0' && c <= '9') out |= static_cast<std::uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') out |= static_cast<std::uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') out |= static_cast<std::uint32_t>(c - 'A' + 10);
      else return false;
    }
    return true;
  }
  bool String(std::string& out) {
    if (at_ >= text_.size() || text_[at_] != '"') return false;
    ++at_;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) return false;
      const char e = text_[at_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          std::uint32_t c1 = 0;
          if (!Hex4(c1)) return false;
          // A surrogate pair makes one character; a lone half stands for U+FFFD.
          if (c1 >= 0xD800 && c1 < 0xDC00 && at_ + 1 < text_.size() && text_[at_] == '\\' && text_[at_ + 1] == 'u') {
            const std::size_t back = at_;
            at_ += 2;
            std::uint32_t c2 = 0;
            if (Hex4(c2) && c2 >= 0xDC00 && c2 < 0xE000) {
              c1 = 0x10000 + ((c1 - 0xD800) << 10) + (c2 - 0xDC00);
            } else {
              at_ = back;
              c1 = 0xFFFD;
            }
          } else if (c1 >= 0xD800 && c1 < 0xE000) {
            c1 = 0xFFFD;
          }
          AppendUtf8(out, c1);
          break;
        }
        default: return false;
      }
    }
    return false;
  }
  bool Number(std::string& out) {
    const std::size_t start = at_;
    auto digits = [&] {
      const std::size_t from = at_;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
      return at_ > from;
    };
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    if (at_ < text_.size() && text_[at_] == '0') ++at_;
    else if (!digits()) return false;
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      if (!digits()) return false;
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
      if (!digits()) return false;
    }
    out = text_.substr(start, at_ - start);
    return true;
  }
  // `matched`: how many path keys lead here (all of them: this is the value sought).
  bool Value(int depth, std::size_t matched) {
    if (depth > kMostDepth || at_ >= text_.size()) return false;
    const bool sought = matched == path_.size();
    JsonScalar scalar;
    const char c = text_[at_];
    if (c == '{') {
      ++at_;
      Space();
      if (at_ < text_.size() && text_[at_] == '}') {
        ++at_;
      } else {
        for (;;) {
          Space();
          std::string key;
          if (!String(key)) return false;
          Space();
          if (at_ >= text_.size() || text_[at_] != ':') return false;
          ++at_;
          Space();
          const bool onPath = matched < path_.size() && key == path_[matched];
          if (!Value(depth + 1, onPath ? matched + 1 : path_.size() + 1)) return false;
          Space();
          if (at_ < text_.size() && text_[at_] == ',') {
            ++at_;
            continue;
          }
          if (at_ < text_.size() && text_[at_] == '}') {
            ++at_;
            break;
          }
          return false;
        }
      }
      scalar.type = JsonScalar::Type::Object;
    } else if (c == '[') {
      ++at_;
      Space();
      if (at_ < text_.size() && text_[at_] == ']') {
        ++at_;
      } else {
        for (;;) {
          Space();
          if (!Value(depth + 1, path_.size() + 1)) return false;
          Space();
          if (at_ < text_.size() && text_[at_] == ',') {
            ++at_;
            continue;
          }
          if (at_ < text_.size() && text_[at_] == ']') {
            ++at_;
            break;
          }
          return false;
        }
      }
      scalar.type = JsonScalar::Type::Array;
    } else if (c == '"') {
      if (!String(scalar.text)) return false;
      scalar.type = JsonScalar::Type::String;
    } else if (c == 't') {
      if (!Literal("true")) return false;
      scalar.type = JsonScalar::Type::True;
    } else if (c == 'f') {
      if (!Literal("false")) return false;
      scalar.type = JsonScalar::Type::False;
    } else if (c == 'n') {
      if (!Literal("null")) return false;
      scalar.type = JsonScalar::Type::Null;
    } else {
      if (!Number(scalar.text)) return false;
      scalar.type = JsonScalar::Type::Number;
    }
    if (sought) found_ = scalar;
    return true;
  }

  const std::string& text_;
  const std::vector<std::string>& path_;
  std::size_t at_ = 0;
  std::optional<JsonScalar> found_;
};

}  // namespace

std::optional<JsonScalar> JsonLookup(const std::string& text, const std::vector<std::string>& path) {
  return Walker(text, path).Run().value;
}

JsonFound JsonFind(const std::string& text, const std::vector<std::string>& path) { return Walker(text, path).Run(); }

}  // namespace orvix
