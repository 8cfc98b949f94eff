// The news ticker on Windows: its thread downloads a ticker text from this
// machine, shows the due item in a window over the placeholder of a test
// parent window, scrolls it, and removes the window when nothing is due.
#include <windows.h>

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <string>

#include "platform/win32/GdiHandles.h"
#include "platform/win32/GdiImage.h"
#include "res/resource.h"
#include "screen/image/BmpFile.h"
#include "screen/image/CxImage.h"
#include "tests/support/NewsRecords.h"
#include "tests/support/win32/LocalHttpServer.h"
#include "tests/support/win32/ProgramRunner.h"
#include "tests/support/win32/WaitFor.h"
#include "ticker/StatusBarTicker.h"
#include "ticker/TickerDefaults.h"
#include "ticker/TickerErrors.h"
#include "ticker/win32/Win32TickerWindow.h"

using namespace orvix;
using orvix::testing::DueRecord;
using orvix::testing::WaitUntil;

namespace {

// A top-level window of the main window's client size with the hidden
// placeholder control where the main window puts it.
class TickerParent {
 public:
  static constexpr int kWidth = 227, kHeight = 328;
  explicit TickerParent(bool withPlaceholder = true) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = "OrvixTickerTestParent";
    RegisterClassA(&windowClass);
    window_ = CreateWindowExA(0, "OrvixTickerTestParent", "ticker parent", WS_POPUP | WS_VISIBLE, 60, 60, kWidth,
                              kHeight, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (withPlaceholder) {
      CreateWindowExA(0, "STATIC", "", WS_CHILD, kWidth - 75, kHeight - 17, 71, 14, window_,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_TICKER_PLACEHOLDER)),
                      GetModuleHandleA(nullptr), nullptr);
    }
  }
  ~TickerParent() { DestroyWindow(window_); }
  TickerParent(const TickerParent&) = delete;
  TickerParent& operator=(const TickerParent&) = delete;
  HWND Handle() const { return window_; }
  WindowId Id() const { return reinterpret_cast<WindowId>(window_); }
  HWND Ticker() const { return FindWindowExA(window_, nullptr, win32::kTickerWindowClass, nullptr); }

 private:
  HWND window_ = nullptr;
};

std::string TempDirectory() {
  char path[MAX_PATH];
  GetTempPathA(MAX_PATH, path);
  return path;
}

// The news file in a file of the temporary directory, and its address.
class NewsFile {
 public:
  explicit NewsFile(const std::string& text) {
    char path[MAX_PATH];
    GetTempFileNameA(TempDirectory().c_str(), "nws", 0, path);
    path_ = path;
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~NewsFile() { DeleteFileA(path_.c_str()); }
  std::string Address() const {
    std::string address = "file:///" + path_;
    for (char& c : address) if (c == '\\') c = '/';
    return address;
  }

 private:
  std::string path_;
};

void Start(StatusBarTicker& ticker, const TickerParent& parent, const std::string& address) {
  ticker.Configure(parent.Id(), IDC_TICKER_PLACEHOLDER, address, DefaultTickerKeywords(), kTickerTextColour,
                   kTickerBackgroundColour);
  ASSERT_TRUE(ticker.Start());
}

bool Capture(HWND window, CxImage& image) {
  RECT r{};
  if (!GetWindowRect(window, &r)) return false;
  win32::Bitmap bitmap;
  HBITMAP raw = nullptr;
  const bool captured = win32::CaptureScreenBitmap(nullptr, r.left, r.top, r.right - 1, r.bottom - 1, raw);
  bitmap.Reset(raw);
  return captured && win32::FillFromBitmap(bitmap.Get(), image);
}

bool SameImage(const CxImage& a, const CxImage& b) {
  return a.BlockSize() == b.BlockSize() && std::equal(a.Block(), a.Block() + a.BlockSize(), b.Block());
}

int CountPixels(const CxImage& image, RgbQuad colour) {
  int count = 0;
  for (std::uint32_t y = 0; y < image.GetHeight(); ++y)
    for (std::uint32_t x = 0; x < image.GetWidth(); ++x)
      if (image.GetPixelColor(x, y) == colour) ++count;
  return count;
}

const RgbQuad kRed{0, 0, 255, 0};
const RgbQuad kWhite{255, 255, 255, 0};

}  // namespace

TEST(TickerOnWindows, DueItemShowsOverThePlaceholderAndScrolls) {
  TickerParent parent;
  NewsFile news(DueRecord(600, "Corvana news: the jackpot weekend starts now, good luck to everyone!"));
  StatusBarTicker ticker;
  Start(ticker, parent, news.Address());

  HWND window = nullptr;
  ASSERT_TRUE(WaitUntil([&] { window = parent.Ticker(); return window && IsWindowVisible(window); }))
      << "waited for the ticker window to show; error text: " << ticker.ErrorText();
  RECT r{};
  ASSERT_TRUE(GetWindowRect(window, &r)) << "no rectangle for the ticker window";
  MapWindowPoints(nullptr, parent.Handle(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, TickerParent::kWidth - 75);
  EXPECT_EQ(r.top, TickerParent::kHeight - 17);
  EXPECT_EQ(r.right - r.left, 71);
  EXPECT_EQ(r.bottom - r.top, 14);

  // Red with white text, and moving: some later picture differs from the first.
  CxImage first;
  ASSERT_TRUE(WaitUntil([&] { return Capture(window, first) && CountPixels(first, kWhite) > 0; }))
      << "waited for white text on the ticker window";
  EXPECT_GT(CountPixels(first, kRed), 71 * 14 / 3);
  CxImage later;
  EXPECT_TRUE(WaitUntil([&] { return Capture(window, later) && !SameImage(first, later); }))
      << "waited for the line to scroll";

  CxImage screenshot;
  ASSERT_TRUE(Capture(parent.Handle(), screenshot));
  CreateDirectoryA((orvix::testing::DistDirectory() + "..\\out").c_str(), nullptr);
  // The screenshot is only for a person to look at; the scrolling was checked above.
  (void)SaveBmpFile(orvix::testing::DistDirectory() + "..\\out\\ticker-scroll.bmp", screenshot);
  EXPECT_EQ(ticker.ErrorText(), "");
}

TEST(TickerOnWindows, WindowGoesAwayWhenNothingIsDueAnyMore) {
  TickerParent parent;
  NewsFile news(DueRecord(2, "two seconds"));
  StatusBarTicker ticker;
  Start(ticker, parent, news.Address());
  HWND window = nullptr;
  ASSERT_TRUE(WaitUntil([&] { window = parent.Ticker(); return window && IsWindowVisible(window); }))
      << "waited for the ticker window; error text: " << ticker.ErrorText();
  EXPECT_TRUE(WaitUntil([&] { return !IsWindow(window); })) << "waited for the ticker window to go";
  EXPECT_EQ(parent.Ticker(), nullptr);
  EXPECT_EQ(ticker.ErrorText(), "");
}

TEST(TickerOnWindows, FailuresLeaveTheirTextAndNoTickerWindow) {
  struct Case {
    const char* name;
    std::string text;     // of the news file, when `address` is empty
    std::string address;
    bool placeholder;
    const char* error;
  } cases[] = {
      {"nothing at the address", "", "file:///C:/no/such/folder/ticker.txt", true, kTickerDownloadFailed},
      {"closed port", "", "http://127.0.0.1:9/tickertext/ticker.txt", true, kTickerDownloadFailed},
      {"no complete record", "12/24/2019 8:00 PM\r\n12/31/2029 8:00 PM\r\n", "", true, kTickerFileEmpty},
      {"no placeholder", DueRecord(600, "x"), "", false, kTickerNoPlaceholder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TickerParent parent(c.placeholder);
    NewsFile news(c.text);
    StatusBarTicker ticker;
    Start(ticker, parent, c.address.empty() ? news.Address() : c.address);
    EXPECT_TRUE(WaitUntil([&] { return !ticker.ErrorText().empty(); })) << "waited for the error text";
    EXPECT_EQ(ticker.ErrorText(), c.error);
    EXPECT_EQ(parent.Ticker(), nullptr);
  }
}

TEST(TickerOnWindows, UsersTickerTxtInTheCurrentDirectoryIsLeftAlone) {
  char saved[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, saved);
  const std::string folder = TempDirectory() + "orvix-ticker-cwd";
  CreateDirectoryA(folder.c_str(), nullptr);
  ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
  const std::string users = folder + "\\ticker.txt";
  std::ofstream(users, std::ios::binary) << "the user's own notes";

  auto ownTempFiles = [] {
    int count = 0;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((TempDirectory() + "otk*.tmp").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do ++count; while (FindNextFileA(search, &found));
      FindClose(search);
    }
    return count;
  };
  const int tempBefore = ownTempFiles();

  {
    TickerParent parent;
    NewsFile news(DueRecord(600, "news"));
    StatusBarTicker ticker;
    Start(ticker, parent, news.Address());
    EXPECT_TRUE(WaitUntil([&] { return parent.Ticker() && IsWindowVisible(parent.Ticker()); }))
        << "waited for the ticker window; error text: " << ticker.ErrorText();
  }
  SetCurrentDirectoryA(saved);

  EXPECT_EQ(orvix::testing::ReadWholeFile(users), "the user's own notes");
  // The download's own copy is gone once the ticker window exists.
  EXPECT_EQ(ownTempFiles(), tempBefore);
  DeleteFileA(users.c_str());
  RemoveDirectoryA(folder.c_str());
}

TEST(TickerOnWindows, EachStartFetchesAFreshCopyFromTheWebServer) {
  orvix::testing::LocalHttpServer server;
  ASSERT_NE(server.Port(), 0);
  const std::string address = server.Address("/tickertext/ticker.txt");

  server.Serve("");
  {
    TickerParent parent;
    StatusBarTicker ticker;
    Start(ticker, parent, address);
    ASSERT_TRUE(WaitUntil([&] { return !ticker.ErrorText().empty(); })) << "waited for the first fetch to end";
    EXPECT_EQ(ticker.ErrorText(), kTickerFileEmpty);
  }

  // Had the first answer been cached, this start would see the empty text again.
  server.Serve(DueRecord(600, "fresh from the server"));
  TickerParent parent;
  StatusBarTicker ticker;
  Start(ticker, parent, address);
  EXPECT_TRUE(WaitUntil([&] { return parent.Ticker() && IsWindowVisible(parent.Ticker()); }))
      << "waited for the ticker window; error text: " << ticker.ErrorText();
  EXPECT_EQ(server.Requests(), 2);
  EXPECT_EQ(ticker.ErrorText(), "");
}

// Without a status callback the web client may hand over the server's error
// page (Wine's does): then no record is found in it. Either way, no ticker.
TEST(TickerOnWindows, NotFoundOnTheWebServerGivesNoTicker) {
  orvix::testing::LocalHttpServer server;
  ASSERT_NE(server.Port(), 0);
  server.Serve("", false);
  TickerParent parent;
  StatusBarTicker ticker;
  Start(ticker, parent, server.Address("/tickertext/ticker.txt"));
  ASSERT_TRUE(WaitUntil([&] { return !ticker.ErrorText().empty(); })) << "waited for the fetch to end";
  EXPECT_TRUE(ticker.ErrorText() == kTickerDownloadFailed || ticker.ErrorText() == kTickerFileEmpty)
      << ticker.ErrorText();
  EXPECT_EQ(parent.Ticker(), nullptr);
}
