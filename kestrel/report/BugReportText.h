// The text of a bug report and the mailto: link that opens it as an e-mail
// draft. Everything that comes from outside (the user's description, the
// game window's title) is percent-encoded into the link, so it can only ever
// be text of the draft.
#pragma once
#include <string>
#include <string_view>

namespace orvix::kestrel {

struct BugReportFacts {
  std::string programVersion;  // empty: unknown
  std::string sourceTag;       // where the report was asked for
  bool hasGameWindow = false;
  std::string gameWindowClass;
  std::string gameWindowTitle;
  int gameWindowWidth = 0;
  int gameWindowHeight = 0;
};

// The lines the report carries besides the user's description.
std::string BugReportSummary(const BugReportFacts& facts);
// Summary and description, as the e-mail's body (CR LF lines).
std::string BugReportBody(const BugReportFacts& facts, std::string_view description);

// Every byte except the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX.
std::string PercentEncode(std::string_view text);

// "mailto:<address>?subject=...&body=..."; the body is cut so that the link
// stays within `maxLength` characters (mail programs refuse longer ones).
std::string MailtoLink(std::string_view address, std::string_view subject, std::string_view body,
                       std::size_t maxLength = 2000);

}  // namespace orvix::kestrel
