// The ticker thread's steps against a fake system: its failure texts, when the
// ticker window shows, scrolls, recomposes and goes away, and the ticker
// object's configuration.
#include "ticker/TickerThread.h"

#include <gtest/gtest.h>

#include <ctime>
#include <deque>
#include <string>
#include <vector>

#include "ticker/StatusBarTicker.h"
#include "ticker/TickerDefaults.h"
#include "ticker/TickerErrors.h"

using namespace orvix;

namespace {

class FakeDownloader : public TickerDownloader {
 public:
  FetchResult result = FetchResult::Fetched;
  std::string text;
  std::vector<std::string> addresses;
  FetchResult Fetch(const std::string& address, std::string& out) override {
    addresses.push_back(address);
    if (result == FetchResult::Fetched) out = text;
    return result;
  }
};

// A clock that moves on by one second at each compose tick the window delivers.
class FakeClock : public TickerClock {
 public:
  std::time_t now = 0;
  std::time_t Now() override { return now; }
};

class FakeWindow : public TickerWindowPort {
 public:
  explicit FakeWindow(FakeClock& clock) : clock_(clock) {}
  bool placeholder = true, rect = true, create = true, timers = true;
  std::deque<TickerEvent> script;  // events in order; Quit once destroyed or run out
  bool created = false, shown = false, destroyed = false, timersStopped = false;
  int invalidations = 0;
  WindowRect createdRect;
  std::vector<std::string> painted;  // the line at each paint
  int composeTicks = 0;

  bool FindPlaceholder(const TickerConfig&) override { return placeholder; }
  bool ReadPlaceholderRect(const TickerConfig&, WindowRect& r) override {
    r = WindowRect{152, 311, 223, 325};
    return rect;
  }
  bool Create(const TickerConfig&, const WindowRect& r) override {
    createdRect = r;
    created = create;
    return create;
  }
  void Show() override { shown = true; }
  bool StartTimers() override { return timers; }
  void StopTimers() override { timersStopped = true; }
  TickerEvent NextEvent() override {
    if (destroyed || script.empty()) return TickerEvent::Quit;
    const TickerEvent e = script.front();
    script.pop_front();
    if (e == TickerEvent::ComposeTimer) {
      if (composeTicks++ > 0) clock_.now += 1;
    }
    return e;
  }
  void Invalidate() override { ++invalidations; }
  void Paint(const std::string& line, std::size_t&, Colour) override { painted.push_back(line); }
  void Destroy() override { destroyed = true; }

 private:
  FakeClock& clock_;
};

std::time_t LocalTime(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

const char* kFiveSecondItem = "12/24/2019 8:00 PM\r\n12/31/2019 11:59 PM\r\n5\r\nALL\r\nMerry Christmas\r\n";

TickerJob Job() {
  StatusBarTicker ticker;
  ticker.Configure(0x1234, 1010, "https://example.test/tickertext/ticker.txt", DefaultTickerKeywords(),
                   kTickerTextColour, kTickerBackgroundColour);
  return ticker.MakeJob();
}

}  // namespace

TEST(TickerThread, EachFailureStoresItsTextAndMakesNoTickerWindow) {
  struct Case {
    const char* name;
    FetchResult fetch;
    std::string text;
    bool placeholder, rect, create;
    const char* error;
  } cases[] = {
      {"download", FetchResult::DownloadFailed, "", true, true, true, kTickerDownloadFailed},
      {"open", FetchResult::OpenFailed, "", true, true, true, kTickerOpenFailed},
      {"empty file", FetchResult::Fetched, "", true, true, true, kTickerFileEmpty},
      {"four lines", FetchResult::Fetched, "12/24/2019 8:00 PM\n12/31/2019 8:00 PM\n5\nALL\n", true, true, true,
       kTickerFileEmpty},
      {"record after a NUL", FetchResult::Fetched, std::string("\0", 1) + kFiveSecondItem, true, true, true,
       kTickerFileEmpty},
      {"placeholder", FetchResult::Fetched, kFiveSecondItem, false, true, true, kTickerNoPlaceholder},
      {"rectangle", FetchResult::Fetched, kFiveSecondItem, true, false, true, kTickerNoPlaceholderRect},
      {"window", FetchResult::Fetched, kFiveSecondItem, true, true, false, kTickerWindowFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TickerJob job = Job();
    FakeDownloader downloader;
    downloader.result = c.fetch;
    downloader.text = c.text;
    FakeClock clock;
    clock.now = LocalTime(2019, 12, 26, 10, 0);
    FakeWindow window(clock);
    window.placeholder = c.placeholder;
    window.rect = c.rect;
    window.create = c.create;
    window.script = {TickerEvent::ComposeTimer};
    EXPECT_EQ(TickerThread(job, downloader, window, clock), 1);
    EXPECT_EQ(job.error->Get(), c.error);
    EXPECT_FALSE(window.created);
    EXPECT_FALSE(window.shown);
    EXPECT_EQ(downloader.addresses, std::vector<std::string>{"https://example.test/tickertext/ticker.txt"});
  }
}

TEST(TickerThread, FiveSecondItemShowsForSixCompositionsThenGoes) {
  TickerJob job = Job();
  FakeDownloader downloader;
  downloader.text = kFiveSecondItem;
  FakeClock clock;
  clock.now = LocalTime(2019, 12, 26, 10, 0);
  FakeWindow window(clock);
  for (int i = 0; i < 10; ++i) {
    window.script.push_back(TickerEvent::ScrollTimer);
    window.script.push_back(TickerEvent::Paint);
    window.script.push_back(TickerEvent::ComposeTimer);
    window.script.push_back(TickerEvent::Other);
  }

  EXPECT_EQ(TickerThread(job, downloader, window, clock), 0);
  EXPECT_EQ(job.error->Get(), "");
  EXPECT_TRUE(window.shown);
  EXPECT_EQ(window.createdRect, (WindowRect{152, 311, 223, 325}));
  // Ticks with seconds 0, 1, 2, 3, 4 show; the sixth (seconds 5) destroys the window.
  EXPECT_TRUE(window.destroyed);
  EXPECT_EQ(window.composeTicks, 6);
  EXPECT_EQ(window.painted, std::vector<std::string>(6, "Merry Christmas"));
  EXPECT_EQ(window.invalidations, 6);
  EXPECT_TRUE(window.timersStopped);
}

TEST(TickerThread, WindowHiddenAtCreationStaysHiddenAndGoesAtFirstTick) {
  TickerJob job = Job();
  FakeDownloader downloader;
  // Starts one minute from now.
  downloader.text = "12/26/2019 10:01 AM\n12/31/2019 11:59 PM\n600\nALL\nsoon\n";
  FakeClock clock;
  clock.now = LocalTime(2019, 12, 26, 10, 0);
  FakeWindow window(clock);
  window.script = {TickerEvent::Paint, TickerEvent::ComposeTimer, TickerEvent::Paint};
  EXPECT_EQ(TickerThread(job, downloader, window, clock), 0);
  EXPECT_FALSE(window.shown);
  EXPECT_TRUE(window.destroyed);
  EXPECT_EQ(window.composeTicks, 1);
  EXPECT_EQ(job.error->Get(), "");
}

TEST(TickerThread, ItemStartingLaterJoinsTheShownLine) {
  TickerJob job = Job();
  FakeDownloader downloader;
  downloader.text =
      "12/26/2019 10:00 AM\n12/31/2019 11:59 PM\n600\nCORVANA\nnow\n"
      "12/26/2019 10:01 AM\n12/31/2019 11:59 PM\n600\nPOGO\nlater\n";
  FakeClock clock;
  clock.now = LocalTime(2019, 12, 26, 10, 0);
  FakeWindow window(clock);
  for (int i = 0; i < 62; ++i) {
    window.script.push_back(TickerEvent::ComposeTimer);
    window.script.push_back(TickerEvent::Paint);
  }
  EXPECT_EQ(TickerThread(job, downloader, window, clock), 0);
  EXPECT_TRUE(window.shown);
  EXPECT_FALSE(window.destroyed);
  ASSERT_EQ(window.painted.size(), 62u);
  // Ticks 1 to 60 are 10:00:00 to 10:00:59; the 61st is 10:01:00.
  EXPECT_EQ(window.painted[59], "now");
  EXPECT_EQ(window.painted[60], "now ... later");
}

TEST(TickerThread, TimerFailureEndsWithoutErrorTextAndTakesTheWindow) {
  TickerJob job = Job();
  FakeDownloader downloader;
  downloader.text = kFiveSecondItem;
  FakeClock clock;
  clock.now = LocalTime(2019, 12, 26, 10, 0);
  FakeWindow window(clock);
  window.timers = false;
  EXPECT_EQ(TickerThread(job, downloader, window, clock), 1);
  EXPECT_EQ(job.error->Get(), "");
  EXPECT_TRUE(window.destroyed);
}

TEST(StatusBarTicker, ThreadWorksOnItsOwnCopyAndConfigureEmptiesTheErrorText) {
  StatusBarTicker ticker;
  ticker.Configure(7, 1010, "https://a.test/tickertext/ticker.txt", {"ALL"}, 1, 2);
  TickerJob job = ticker.MakeJob();
  job.error->Set(kTickerDownloadFailed);
  EXPECT_EQ(ticker.ErrorText(), kTickerDownloadFailed);

  ticker.Configure(8, 1011, "https://b.test/tickertext/ticker.txt", {"POGO"}, 3, 4);
  EXPECT_EQ(ticker.ErrorText(), "");
  EXPECT_EQ(job.config.parent, 7u);
  EXPECT_EQ(job.config.placeholderId, 1010);
  EXPECT_EQ(job.config.address, "https://a.test/tickertext/ticker.txt");
  EXPECT_EQ(job.config.keywords, std::vector<std::string>{"ALL"});
  // The old thread's late failure does not show as the new configuration's.
  job.error->Set(kTickerOpenFailed);
  EXPECT_EQ(ticker.ErrorText(), "");
}

TEST(TickerDefaults, AddressIsTheMakersUnlessATestPointsAtThisMachine) {
  EXPECT_EQ(std::string(kTickerTextAddress).rfind("https://", 0), 0u);
  EXPECT_TRUE(std::string(kTickerTextAddress).ends_with("/tickertext/ticker.txt"));
  struct Case {
    const char* override;
    bool taken;
  } cases[] = {
      {nullptr, false},
      {"", false},
      // Taken: loopback http, and files on this machine.
      {"http://127.0.0.1:8123/tickertext/ticker.txt", true},
      {"http://localhost:8123/tickertext/ticker.txt", true},
      {"HTTP://LOCALHOST/x", true},
      {"http://[::1]:8123/tickertext/ticker.txt", true},
      {"http://localhost", true},
      {"http://127.0.0.1?x=1", true},
      {"http://localhost#top", true},
      {"file:///C:/temp/ticker.txt", true},
      {"FILE:///C:/temp/ticker.txt", true},
      {"file:///nonexistent/ticker.txt", true},
      {"file://localhost/C:/temp/ticker.txt", true},
      // Refused: another host, however it is dressed up.
      {"http://localhost.evil.test/ticker.txt", false},
      {"http://127.0.0.1.evil.test/ticker.txt", false},
      {"https://other.test/tickertext/ticker.txt", false},
      {"http://localhost:1@other.host/ticker.txt", false},
      {"http://localhost@other.host/ticker.txt", false},
      {"http://user:pw@127.0.0.1/ticker.txt", false},
      {"http://other.host/@localhost/", false},
      {"http://other.host?localhost", false},
      {"http://other.host#localhost", false},
      {"http://127.0.0.1\\@other.host/", false},
      {"http://localhost\\.other.host/", false},
      {"http://127.0.0.2/ticker.txt", false},
      {"http://127.1/ticker.txt", false},
      {"http://2130706433/ticker.txt", false},
      {"http://0x7f.0.0.1/ticker.txt", false},
      {"http://localhost./ticker.txt", false},
      {"http://[::ffff:127.0.0.1]/ticker.txt", false},
      {"http://[::1/ticker.txt", false},
      {"http://[::1]x/ticker.txt", false},
      {"http://localhost:/ticker.txt", false},
      {"http://localhost:80x/ticker.txt", false},
      {"http://localhost:123456/ticker.txt", false},
      {"http://local%68ost/ticker.txt", false},
      {"http:// localhost/ticker.txt", false},
      {"http://localhost /ticker.txt", false},
      {"http:/localhost/ticker.txt", false},
      {"http:localhost/ticker.txt", false},
      {" http://localhost/ticker.txt", false},
      {"ftp://localhost/ticker.txt", false},
      {"localhost/ticker.txt", false},
      // Refused: files on another machine (UNC), and file addresses that are not plainly local.
      {"file://server/share/ticker.txt", false},
      {"file://127.0.0.1/C:/temp/ticker.txt", false},
      {"file:////server/share/ticker.txt", false},
      {"file://///server/share/ticker.txt", false},
      {"file:///\\\\server\\share\\ticker.txt", false},
      {"file:\\\\server\\share\\ticker.txt", false},
      {"file://\\\\server\\share\\ticker.txt", false},
      {"file:///%5C%5Cserver/share/ticker.txt", false},
      {"file:///%2F%2Fserver/share/ticker.txt", false},
      {"file://localhost//server/share/ticker.txt", false},
      {"file://user@server/share/ticker.txt", false},
      {"file:C:/temp/ticker.txt", false},
      {"file:/C:/temp/ticker.txt", false},
      {"file://", false},
      {"file:///", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.override ? c.override : "(none)");
    EXPECT_EQ(ChooseTickerAddress(c.override), c.taken ? std::string(c.override) : std::string(kTickerTextAddress));
  }
  EXPECT_EQ(DefaultTickerKeywords(), (std::vector<std::string>{"ALL", "CORVANA", "CASINO", "POGO"}));
}
