// The ticker text's download with libcurl, against a server of the test's own
// on this machine: what comes back, what counts as a failure, and that a
// transfer nobody wants any more ends at once.
#include "ticker/linux/CurlTickerDownloader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>

#include "tests/support/NewsRecords.h"
#include "tests/ticker-linux/LoopbackHttpServer.h"

using namespace std::chrono_literals;
using orvix::FetchResult;
using orvix::linuxticker::CurlTickerDownloader;
using orvix::testing::LoopbackHttpServer;
using Answer = orvix::testing::LoopbackHttpServer::Answer;

namespace {

constexpr std::size_t kCap = CurlTickerDownloader::kMaxTextBytes;

FetchResult Fetch(const std::string& address, std::string& text) {
  CurlTickerDownloader downloader;
  return downloader.Fetch(address, text);
}

}  // namespace

TEST(CurlTickerDownloader, FetchesTheServedBytesAndAsksForAFreshCopy) {
  LoopbackHttpServer server;
  ASSERT_NE(server.Port(), 0);
  // Any bytes, line ends and NULs among them, come back as served.
  const std::string served = orvix::testing::DueRecord(600, "jackpot weekend") + std::string("\0\xff\r\nend", 8);
  server.Serve(Answer::File(served));

  std::string text = "left over";
  ASSERT_EQ(Fetch(server.Address("/tickertext/ticker.txt"), text), FetchResult::Fetched);
  EXPECT_EQ(text, served);
  const std::string request = server.LastRequest();
  EXPECT_EQ(request.rfind("GET /tickertext/ticker.txt HTTP/1.1\r\n", 0), 0u) << request;
  EXPECT_NE(request.find("\r\nCache-Control: no-cache"), std::string::npos) << request;
  EXPECT_NE(request.find("\r\nPragma: no-cache"), std::string::npos) << request;

  // A second fetch asks the server again.
  server.Serve(Answer::File("changed"));
  ASSERT_EQ(Fetch(server.Address("/tickertext/ticker.txt"), text), FetchResult::Fetched);
  EXPECT_EQ(text, "changed");
  EXPECT_EQ(server.Requests(), 2);
}

TEST(CurlTickerDownloader, AnswersOtherThanAWholeSmallFileAreFailures) {
  LoopbackHttpServer server;
  ASSERT_NE(server.Port(), 0);
  const std::string plainRedirect = server.Address("/elsewhere.txt");
  struct Case {
    const char* name;
    LoopbackHttpServer::Answer answer;
    FetchResult expected;
  } cases[] = {
      {"not found", Answer::Status(404, "no such file"), FetchResult::DownloadFailed},
      {"server error", Answer::Status(500, "oops"), FetchResult::DownloadFailed},
      {"redirect to plain http", Answer::Status(302, {}, plainRedirect), FetchResult::DownloadFailed},
      {"just the size cap", Answer::File(std::string(kCap, 'a')), FetchResult::Fetched},
      {"one byte over, with its length", Answer::File(std::string(kCap + 1, 'a')), FetchResult::DownloadFailed},
      {"just the size cap, unannounced", Answer::File(std::string(kCap, 'a'), false), FetchResult::Fetched},
      {"one byte over, unannounced", Answer::File(std::string(kCap + 1, 'a'), false),
       FetchResult::DownloadFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server.Serve(c.answer);
    std::string text;
    EXPECT_EQ(Fetch(server.Address("/tickertext/ticker.txt"), text), c.expected);
    if (c.expected == FetchResult::Fetched) {
      EXPECT_EQ(text, c.answer.body);
    }
  }
}

TEST(CurlTickerDownloader, NoServerOrAnAddressNotAllowedIsAFailure) {
  LoopbackHttpServer server;
  ASSERT_NE(server.Port(), 0);
  server.Serve(Answer::File("news"));
  const std::string port = std::to_string(server.Port());
  const struct {
    const char* name;
    std::string address;
  } cases[] = {
      {"nobody listening", "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/ticker.txt"},
      // Plain http to anywhere but the three names of this machine is refused unasked.
      {"plain http by another name", "http://[::ffff:127.0.0.1]:" + port + "/ticker.txt"},
      {"another scheme", "ftp://127.0.0.1:" + port + "/ticker.txt"},
      {"no address", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    EXPECT_EQ(Fetch(c.address, text), FetchResult::DownloadFailed);
  }
  EXPECT_EQ(server.Requests(), 0);
}

TEST(CurlTickerDownloader, AStalledTransferEndsAsSoonAsItIsAbandoned) {
  LoopbackHttpServer server;
  ASSERT_NE(server.Port(), 0);
  server.Serve(Answer::Stall());
  std::atomic<bool> abandoned{false};
  auto fetch = std::async(std::launch::async, [&] {
    CurlTickerDownloader downloader([&] { return abandoned.load(); });
    std::string text;
    return downloader.Fetch(server.Address("/tickertext/ticker.txt"), text);
  });
  ASSERT_TRUE(server.WaitForRequests(1, 10s)) << "the request never came";

  const auto start = std::chrono::steady_clock::now();
  abandoned = true;
  // Far below the transfer's own 30-second limit.
  ASSERT_EQ(fetch.wait_for(2s), std::future_status::ready) << "the fetch went on after it was abandoned";
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  EXPECT_EQ(fetch.get(), FetchResult::DownloadFailed);
  EXPECT_TRUE(server.WaitForStalledClientGone(5s)) << "the connection stayed open";
}
