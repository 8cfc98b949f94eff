#include "kestrel/report/BugReportText.h"

namespace orvix::kestrel {

namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

std::string OrUnknown(const std::string& text) { return text.empty() ? "(unknown)" : text; }

}  // namespace

std::string BugReportSummary(const BugReportFacts& facts) {
  std::string out = "Program version: " + OrUnknown(facts.programVersion) + "\r\n";
  out += "Asked from: " + OrUnknown(facts.sourceTag) + "\r\n";
  if (!facts.hasGameWindow) return out + "Game window: none found\r\n";
  out += "Game window class: " + facts.gameWindowClass + "\r\n";
  out += "Game window title: " + facts.gameWindowTitle + "\r\n";
  out += "Game window size: " + std::to_string(facts.gameWindowWidth) + " x " +
         std::to_string(facts.gameWindowHeight) + "\r\n";
  return out;
}

std::string BugReportBody(const BugReportFacts& facts, std::string_view description) {
  return "What happened:\r\n" + std::string(description) + "\r\n\r\n" + BugReportSummary(facts);
}

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string MailtoLink(std::string_view address, std::string_view subject, std::string_view body,
                       std::size_t maxLength) {
  std::string link = "mailto:" + std::string(address) + "?subject=" + PercentEncode(subject) + "&body=";
  // Whole characters only: a cut never splits a %XX.
  for (const char ch : body) {
    const std::string encoded = PercentEncode(std::string_view(&ch, 1));
    if (link.size() + encoded.size() > maxLength) break;
    link += encoded;
  }
  return link;
}

}  // namespace orvix::kestrel
