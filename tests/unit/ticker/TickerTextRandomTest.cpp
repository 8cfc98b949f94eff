// The parser and the date reading take any bytes from the web: random texts,
// rich in the characters the format uses, never crash them, and what they
// return keeps the format's promises. The seed is fixed, so a failure repeats.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ticker/ReadTickerDateTime.h"
#include "ticker/TickerText.h"

using namespace orvix;

namespace {

std::string RandomText(std::mt19937& random) {
  static const char kChars[] = "0123456789//  --::PMAM\r\n\r\n\n\t+ALLx\0\xff";
  static const std::string kAlphabet(kChars, sizeof kChars - 1);  // with the NUL
  const int length = std::uniform_int_distribution<int>(0, 300)(random);
  std::string text;
  for (int i = 0; i < length; ++i) {
    if (random() % 8 == 0) {
      text += static_cast<char>(random() % 256);
    } else if (random() % 16 == 0) {
      text += std::to_string(static_cast<int>(random()));  // long numbers
    } else {
      text += kAlphabet[random() % kAlphabet.size()];
    }
  }
  return text;
}

}  // namespace

TEST(TickerTextRandom, AnyBytesGiveWellFormedItems) {
  std::mt19937 random(20191224);
  const std::vector<std::string> keywords = {"ALL", "CORVANA"};
  for (int round = 0; round < 20000; ++round) {
    const std::string text = RandomText(random);
    std::vector<TickerItem> items;
    ParseTickerText(text, items);
    std::size_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\r' && text[i] != '\n' && (i + 1 == text.size() || text[i + 1] == '\r' || text[i + 1] == '\n')) {
        ++lines;
      }
    }
    ASSERT_LE(items.size() * 5, lines) << "text #" << round;
    for (const TickerItem& item : items) {
      ASSERT_FALSE(item.text.empty());
      ASSERT_FALSE(item.category.empty());
      ASSERT_EQ(item.text.find_first_of("\r\n"), std::string::npos);
      ASSERT_EQ(item.category.find_first_of("\r\n"), std::string::npos);
    }
    std::string line;
    ComposeTickerText(items, keywords, round % 7, 1577836800, line);

    TickerDateNumbers numbers;
    std::tm time{};
    if (ReadTickerDateTime(text, numbers, time)) {
      ASSERT_GE(time.tm_hour, -999999999);
      ASSERT_LE(time.tm_hour, 999999999);
      ASSERT_EQ(time.tm_isdst, -1);
    }
  }
}
