// Reading the ticker text: line ends, records, dates and times, and which items
// the composed line shows.
#include "ticker/TickerText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "ticker/ReadTickerDateTime.h"

using namespace orvix;

namespace {

std::tm Local(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  return t;
}

std::time_t TimeOf(std::tm t) { return std::mktime(&t); }

// The calendar fields a date-and-time line sets, in one comparable string.
std::string Fields(const std::tm& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%d-%d-%d %d:%d:%d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                t.tm_min, t.tm_sec);
  return text;
}

const std::vector<std::string> kKeywords = {"ALL", "CORVANA", "CASINO", "POGO"};

// One record, lines joined by `eol`.
std::string Record(const std::string& start, const std::string& end, const std::string& duration,
                   const std::string& category, const std::string& text, const std::string& eol = "\r\n") {
  return start + eol + end + eol + duration + eol + category + eol + text + eol;
}

}  // namespace

TEST(ReadTickerDateTime, ReadsTheFormsOfTheNewsFile) {
  struct Case {
    const char* line;
    const char* fields;
  } cases[] = {
      {"12/24/2019 8:00 PM", "2019-12-24 20:0:0"},
      {"12/31/2019 11:59 PM", "2019-12-31 23:59:0"},
      {"12/24/2019-8:00PM", "2019-12-24 20:0:0"},
      {"12/24/2019 - 8:05 AM", "2019-12-24 8:5:0"},
      {"12/24/2019   20:15", "2019-12-24 20:15:0"},
      {"1/2/2020 1:00 PM", "2020-1-2 13:0:0"},
      // Noon and midnight in the 12-hour form.
      {"12/24/2019 12:00 PM", "2019-12-24 12:0:0"},
      {"12/24/2019 12:30 PM", "2019-12-24 12:30:0"},
      {"12/24/2019 12:30 AM", "2019-12-24 0:30:0"},
      {"12/24/2019 12:00AM", "2019-12-24 0:0:0"},
      // A 24-hour time with PM after it is not moved past the day.
      {"12/24/2019 14:00 PM", "2019-12-24 14:0:0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TickerDateNumbers numbers;
    std::tm time{};
    ASSERT_TRUE(ReadTickerDateTime(c.line, numbers, time));
    EXPECT_EQ(Fields(time), c.fields);
    // Daylight-saving time is the C library's to decide for the date.
    EXPECT_EQ(time.tm_isdst, -1);
  }
}

TEST(ReadTickerDateTime, LineWithoutBlankOrDashStops) {
  TickerDateNumbers numbers;
  std::tm time = Local(2000, 1, 1, 0, 0);
  EXPECT_FALSE(ReadTickerDateTime("12/24/2019", numbers, time));
  EXPECT_FALSE(ReadTickerDateTime("12/24/2019T8:00", numbers, time));
  EXPECT_EQ(Fields(time), "2000-1-1 0:0:0");
}

TEST(ReadTickerDateTime, NumbersNotReadKeepThoseOfTheLineBefore) {
  TickerDateNumbers numbers;
  std::tm time{};
  ASSERT_TRUE(ReadTickerDateTime("12/24/2019 8:15 PM", numbers, time));
  ASSERT_TRUE(ReadTickerDateTime("12/xx/2020 9:yy PM", numbers, time));
  EXPECT_EQ(Fields(time), "2019-12-24 21:15:0");
}

TEST(ParseTickerText, LineEndsAndBlankLinesGiveTheSameItems) {
  const std::string crlf = Record("12/24/2019 8:00 PM", "12/31/2019 11:59 PM", "600", "CASINO", "Merry Christmas") +
                           Record("1/1/2020 0:00", "1/2/2020 0:00", "30", "ALL", "Happy new year");
  std::string lf = crlf;
  for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
  std::string blanks = crlf;
  for (std::size_t at = 0; (at = blanks.find("\r\n", at)) != std::string::npos; at += 6) blanks.insert(at, "\r\n\n\r");
  std::string noLastBreak = crlf.substr(0, crlf.size() - 2);

  std::vector<TickerItem> reference;
  ASSERT_TRUE(ParseTickerText(crlf, reference));
  ASSERT_EQ(reference.size(), 2u);
  EXPECT_EQ(Fields(reference[0].startTime), "2019-12-24 20:0:0");
  EXPECT_EQ(Fields(reference[0].endTime), "2019-12-31 23:59:0");
  EXPECT_EQ(reference[0].duration, 600);
  EXPECT_EQ(reference[0].category, "CASINO");
  EXPECT_EQ(reference[0].text, "Merry Christmas");
  EXPECT_EQ(reference[1].text, "Happy new year");

  for (const std::string& text : {lf, blanks, noLastBreak}) {
    SCOPED_TRACE(text);
    std::vector<TickerItem> items;
    EXPECT_TRUE(ParseTickerText(text, items));
    ASSERT_EQ(items.size(), reference.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(Fields(items[i].startTime), Fields(reference[i].startTime));
      EXPECT_EQ(Fields(items[i].endTime), Fields(reference[i].endTime));
      EXPECT_EQ(items[i].duration, reference[i].duration);
      EXPECT_EQ(items[i].category, reference[i].category);
      EXPECT_EQ(items[i].text, reference[i].text);
    }
  }
}

TEST(ParseTickerText, LastLineOfOneCharacterWithoutBreakIsKept) {
  std::vector<TickerItem> items;
  EXPECT_TRUE(ParseTickerText("1/1/2020 0:00\n1/2/2020 0:00\n5\nALL\nx", items));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].text, "x");
}

TEST(ParseTickerText, RecordsAndStops) {
  const std::string one = Record("12/24/2019 8:00 PM", "12/31/2019 11:59 PM", "600", "CASINO", "text");
  struct Case {
    const char* name;
    std::string text;
    bool result;
    std::size_t items;
  } cases[] = {
      {"empty", "", true, 0},
      {"only line ends", "\r\n\n\r", true, 0},
      {"four lines", "12/24/2019 8:00 PM\n12/31/2019 8:00 PM\n5\nALL\n", true, 0},
      {"four records and two lines", one + one + one + one + "12/24/2019 8:00 PM\n12/31/2019 8:00 PM\n", true, 4},
      {"date without blank or dash after one record", one + "12/24/2019\n12/31/2019 8:00 PM\n5\nALL\nx\n" + one,
       false, 1},
      {"end date without blank or dash", "12/24/2019 8:00 PM\n12/31/2019\n5\nALL\nx\n" + one, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TickerItem> items(3);  // emptied first
    EXPECT_EQ(ParseTickerText(c.text, items), c.result);
    EXPECT_EQ(items.size(), c.items);
  }
}

TEST(ParseTickerText, DurationIsTheLeadingNumberAndCategoryTheFourthLine) {
  struct Case {
    const char* line3;
    int duration;
  } cases[] = {{"600", 600}, {"  42 seconds", 42}, {"-3", -3}, {"soon", 0}, {"99999999999999", 999999999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line3);
    std::vector<TickerItem> items;
    ASSERT_TRUE(ParseTickerText(Record("1/1/2020 0:00", "1/2/2020 0:00", c.line3, "POGO", "t"), items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].duration, c.duration);
    EXPECT_EQ(items[0].category, "POGO");
  }
}

TEST(ComposeTickerText, DueItemsJoinedInFileOrder) {
  const std::time_t now = TimeOf(Local(2019, 12, 26, 10, 0));
  const std::string text =
      Record("12/24/2019 8:00 PM", "12/31/2019 11:59 PM", "600", "ALL", "first text") +
      Record("12/24/2019 8:00 PM", "12/31/2019 11:59 PM", "600", "casino", "small letters") +
      Record("12/24/2019 8:00 PM", "12/31/2019 11:59 PM", "600", "OTHER", "not ours") +
      Record("12/27/2019 8:00 PM", "12/31/2019 11:59 PM", "600", "ALL", "not yet") +
      Record("12/24/2019 8:00 PM", "12/25/2019 11:59 PM", "600", "ALL", "over") +
      Record("12/24/2019 8:00 PM", "12/31/2019 11:59 PM", "600", "CASINO", "second text");
  std::vector<TickerItem> items;
  ASSERT_TRUE(ParseTickerText(text, items));
  ASSERT_EQ(items.size(), 6u);
  std::string line;
  ComposeTickerText(items, kKeywords, 0, now, line);
  EXPECT_EQ(line, "first text ... second text");
}

TEST(ComposeTickerText, BothEndsInclusiveAndDurationCountedFromCreation) {
  std::vector<TickerItem> items;
  ASSERT_TRUE(ParseTickerText(Record("12/24/2019 12:00 PM", "12/24/2019 12:30 AM", "5", "ALL", "a") +
                                  Record("12/24/2019 12:30 AM", "12/24/2019 12:00 PM", "5", "ALL", "b"),
                              items));
  struct Case {
    std::tm now;
    int seconds;
    const char* line;
  } cases[] = {
      // 12:30 AM is half past midnight, 12:00 PM is noon.
      {Local(2019, 12, 24, 0, 29), 0, ""},
      {Local(2019, 12, 24, 0, 30), 0, "b"},
      {Local(2019, 12, 24, 12, 0), 0, "b"},
      {Local(2019, 12, 24, 12, 0), 4, "b"},
      {Local(2019, 12, 24, 12, 0), 5, ""},
      {Local(2019, 12, 24, 12, 1), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Fields(c.now) + " seconds " + std::to_string(c.seconds));
    std::string line;
    ComposeTickerText(items, kKeywords, c.seconds, TimeOf(c.now), line);
    EXPECT_EQ(line, c.line);
  }
  // One second past the inclusive end.
  std::string line;
  ComposeTickerText(items, kKeywords, 0, TimeOf(Local(2019, 12, 24, 12, 0)) + 1, line);
  EXPECT_EQ(line, "");
}

TEST(ComposeTickerText, SummerTimesAreLocalSummerTimes) {
  // Central European time: 1 July 2020 20:00 local summer time is 18:00 UTC.
  const char* oldTz = std::getenv("TZ");
  const std::string saved = oldTz ? oldTz : "";
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  const std::time_t utc18 = 1593626400;  // 2020-07-01 18:00:00 UTC

  std::vector<TickerItem> items;
  ASSERT_TRUE(ParseTickerText(Record("7/1/2020 8:00 PM", "7/1/2020 9:00 PM", "5", "ALL", "summer"), items));
  std::string before, at, end, after;
  ComposeTickerText(items, kKeywords, 0, utc18 - 1, before);
  ComposeTickerText(items, kKeywords, 0, utc18, at);
  ComposeTickerText(items, kKeywords, 0, utc18 + 3600, end);
  ComposeTickerText(items, kKeywords, 0, utc18 + 3601, after);

  if (oldTz) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();
  EXPECT_EQ(before, "");
  EXPECT_EQ(at, "summer");
  EXPECT_EQ(end, "summer");
  EXPECT_EQ(after, "");
}

TEST(ComposeTickerText, AppendsToWhatTheLineHolds) {
  std::vector<TickerItem> items;
  ASSERT_TRUE(ParseTickerText(Record("1/1/2020 0:00", "1/1/2030 0:00", "5", "ALL", "news"), items));
  std::string line = "old";
  ComposeTickerText(items, kKeywords, 0, TimeOf(Local(2021, 1, 1, 0, 0)), line);
  EXPECT_EQ(line, "old ... news");
}
