// The bug report's text and its mailto: link: outside text can only ever be
// text of the draft.
#include "kestrel/report/BugReportText.h"

#include <gtest/gtest.h>

using namespace orvix::kestrel;

TEST(BugReportText, CarriesVersionSourceTagAndTheGameWindow) {
  BugReportFacts facts;
  facts.programVersion = "2.3.0.0";
  facts.sourceTag = "hlpmenu";
  facts.hasGameWindow = true;
  facts.gameWindowClass = "MozillaWindowClass";
  facts.gameWindowTitle = "Corvana - Pogo";
  facts.gameWindowWidth = 1024;
  facts.gameWindowHeight = 768;
  EXPECT_EQ(BugReportSummary(facts),
            "Program version: 2.3.0.0\r\nAsked from: hlpmenu\r\nGame window class: MozillaWindowClass\r\n"
            "Game window title: Corvana - Pogo\r\nGame window size: 1024 x 768\r\n");
  BugReportFacts none;
  none.sourceTag = "hlpmenu";
  EXPECT_EQ(BugReportSummary(none), "Program version: (unknown)\r\nAsked from: hlpmenu\r\nGame window: none found\r\n");
  EXPECT_EQ(BugReportBody(none, "It froze."), "What happened:\r\nIt froze.\r\n\r\n" + BugReportSummary(none));
}

TEST(BugReportText, EverythingButUnreservedCharactersIsEncoded) {
  struct Case {
    std::string text;
    const char* encoded;
  } cases[] = {
      {"aZ09-._~", "aZ09-._~"},
      {"a b&c=d?e#f", "a%20b%26c%3Dd%3Fe%23f"},
      {"\"%\r\n", "%22%25%0D%0A"},
      {"\" & calc.exe", "%22%20%26%20calc.exe"},
      {std::string("\xE9\x00\xFF", 3), "%E9%00%FF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoded);
    EXPECT_EQ(PercentEncode(c.text), c.encoded);
  }
}

TEST(BugReportText, TheLinkKeepsOurAddressAndStaysShort) {
  const std::string link = MailtoLink("support@orvix.example.com", "Bug report", "a&b?c\r\n", 2000);
  EXPECT_EQ(link, "mailto:support@orvix.example.com?subject=Bug%20report&body=a%26b%3Fc%0D%0A");

  const std::string longLink = MailtoLink("s@x.example", "S", std::string(5000, ' '), 100);
  EXPECT_LE(longLink.size(), 100u);
  EXPECT_EQ(longLink.substr(longLink.size() - 3), "%20");  // never cut inside a %XX
}
