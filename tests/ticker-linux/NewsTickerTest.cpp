// The news ticker in the Linux window: downloaded from a server on this
// machine, shown over the placeholder of a parent widget of the main window's
// client size, scrolled, and gone when nothing is due, when it fails, or
// when its parent goes.
#include "ticker/qt/NewsTicker.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <memory>

#include "tests/support/NewsRecords.h"
#include "tests/ticker-linux/LoopbackHttpServer.h"
#include "ticker/TickerDefaults.h"
#include "ticker/TickerErrors.h"

using namespace std::chrono_literals;
using orvix::testing::DueRecord;
using orvix::testing::LoopbackHttpServer;
using Answer = orvix::testing::LoopbackHttpServer::Answer;
using orvix::qtticker::StartNewsTicker;

namespace {

constexpr int kWidth = 227, kHeight = 328;
// Where the main window's placeholder is: 75 from the right, 17 from the bottom, 71 by 14.
const QRect kPlaceholder(kWidth - 75, kHeight - 17, 71, 14);
constexpr int kWaitMs = 10000;

std::unique_ptr<QWidget> ShownParent() {
  auto parent = std::make_unique<QWidget>();
  parent->setFixedSize(kWidth, kHeight);
  parent->show();
  return parent;
}

QWidget* TickerOf(const QWidget& parent) { return parent.findChild<QWidget*>(QStringLiteral("NewsTicker")); }

int CountPixels(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++count;
  return count;
}

}  // namespace

TEST(NewsTicker, DueItemsShowOverThePlaceholderScrollAndGoAfterTheirDuration) {
  LoopbackHttpServer server;
  ASSERT_NE(server.Port(), 0);
  constexpr int kDuration = 3;
  server.Serve(Answer::File(DueRecord(kDuration, "first") + DueRecord(kDuration, "second") +
                            DueRecord(600, "not for this program", "OTHER")));
  auto parent = ShownParent();
  auto ticker = StartNewsTicker(parent.get(), kPlaceholder, server.Address("/tickertext/ticker.txt"),
                                orvix::DefaultTickerKeywords());
  ASSERT_NE(ticker, nullptr);

  QPointer<QWidget> window;
  ASSERT_TRUE(QTest::qWaitFor([&] { window = TickerOf(*parent); return window && window->isVisible(); }, kWaitMs))
      << "waited for the ticker to show; error text: " << ticker->ErrorText();
  const auto shown = std::chrono::steady_clock::now();
  EXPECT_EQ(window->geometry(), kPlaceholder);
  EXPECT_EQ(window->accessibleName(), QStringLiteral("News"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return window && window->accessibleDescription() == "first ... second"; }, kWaitMs))
      << (window ? window->accessibleDescription().toStdString() : "the ticker went");

  // Red with white text; and the line, wider than the ticker, moves.
  ASSERT_GT(QFontMetrics(window->font()).horizontalAdvance(QStringLiteral("first ... second")), kPlaceholder.width());
  QImage first;
  ASSERT_TRUE(QTest::qWaitFor([&] {
    if (!window) return false;
    first = window->grab().toImage();
    return CountPixels(first, qRgb(255, 255, 255)) > 0;
  }, kWaitMs)) << "waited for white text";
  EXPECT_GT(CountPixels(first, qRgb(255, 0, 0)), kPlaceholder.width() * kPlaceholder.height() / 3);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window && window->grab().toImage() != first; }, kWaitMs))
      << "waited for the line to scroll";

  // Both items end after their duration: then the ticker goes.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window; }, (kDuration + 5) * 1000)) << "waited for the ticker to go";
  EXPECT_GE(std::chrono::steady_clock::now() - shown, std::chrono::seconds(kDuration - 1));
  EXPECT_EQ(TickerOf(*parent), nullptr);
  EXPECT_EQ(ticker->ErrorText(), "");
  EXPECT_EQ(server.Requests(), 1);
}

TEST(NewsTicker, FailuresLeaveTheirTextAndNoTicker) {
  LoopbackHttpServer server;
  ASSERT_NE(server.Port(), 0);
  const std::string address = server.Address("/tickertext/ticker.txt");
  const std::string closedPort =
      "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/tickertext/ticker.txt";
  struct Case {
    const char* name;
    LoopbackHttpServer::Answer answer;
    std::string address;
    QRect placeholder;
    const char* error;
  } cases[] = {
      {"server down", {}, closedPort, kPlaceholder, orvix::kTickerDownloadFailed},
      {"not found", Answer::Status(404, "not here"), address, kPlaceholder, orvix::kTickerDownloadFailed},
      {"no complete record", Answer::File("12/24/2019 8:00 PM\r\n12/31/2029 8:00 PM\r\n"), address, kPlaceholder,
       orvix::kTickerFileEmpty},
      {"no placeholder", Answer::File(DueRecord(600, "x")), address, QRect(), orvix::kTickerNoPlaceholder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.Serve(c.answer);
    auto parent = ShownParent();
    auto ticker = StartNewsTicker(parent.get(), c.placeholder, c.address, orvix::DefaultTickerKeywords());
    ASSERT_NE(ticker, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ticker->ErrorText().empty(); }, kWaitMs)) << "waited for the error text";
    EXPECT_EQ(ticker->ErrorText(), c.error);
    EXPECT_EQ(TickerOf(*parent), nullptr);
  }
}

TEST(NewsTicker, ClosingTheWindowDuringAStalledDownloadEndsAtOnce) {
  LoopbackHttpServer server;
  ASSERT_NE(server.Port(), 0);
  server.Serve(Answer::Stall());
  auto parent = ShownParent();
  auto ticker = StartNewsTicker(parent.get(), kPlaceholder, server.Address("/tickertext/ticker.txt"),
                                orvix::DefaultTickerKeywords());
  ASSERT_TRUE(server.WaitForRequests(1, 10s)) << "the request never came";

  // The parent first, then the ticker object, and both at once.
  const auto start = std::chrono::steady_clock::now();
  parent.reset();
  ticker.reset();
  // Far below the download's own 30-second limit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_TRUE(server.WaitForStalledClientGone(5s)) << "the connection stayed open";
}

TEST(NewsTicker, TheTickerGoesWithTheTickerObject) {
  LoopbackHttpServer server;
  ASSERT_NE(server.Port(), 0);
  server.Serve(Answer::File(DueRecord(600, "a long line of news that scrolls on and on")));
  auto parent = ShownParent();
  auto ticker = StartNewsTicker(parent.get(), kPlaceholder, server.Address("/tickertext/ticker.txt"),
                                orvix::DefaultTickerKeywords());
  QPointer<QWidget> window;
  ASSERT_TRUE(QTest::qWaitFor([&] { window = TickerOf(*parent); return window && window->isVisible(); }, kWaitMs))
      << "waited for the ticker to show; error text: " << ticker->ErrorText();

  const auto start = std::chrono::steady_clock::now();
  ticker.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_TRUE(window.isNull());
  // Nothing of the ticker's is left to run on the window's thread.
  QCoreApplication::processEvents();
  EXPECT_TRUE(parent->children().isEmpty());
}
