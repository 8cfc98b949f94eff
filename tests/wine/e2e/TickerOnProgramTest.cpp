// The real program's news ticker under Wine: the program started with its
// news address pointed at a web server of this test (ORVIX_TICKER_ADDRESS),
// with and without the Ctrl key held at its start.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/win32/GdiHandles.h"
#include "platform/win32/GdiImage.h"
#include "tests/support/win32/LocalHttpServer.h"
#include "tests/support/NewsRecords.h"
#include "tests/support/win32/OrvixProgram.h"
#include "tests/support/win32/WaitFor.h"

namespace orvix::testing {
namespace {

constexpr char kTickerClass[] = "MyStatusBarClass";
constexpr int kPlaceholderId = 1010;

// The news address the next program started from this test sees; unset again when this ends.
class TickerAddressForPrograms {
 public:
  explicit TickerAddressForPrograms(const std::string& address) {
    SetEnvironmentVariableA("ORVIX_TICKER_ADDRESS", address.c_str());
  }
  ~TickerAddressForPrograms() { SetEnvironmentVariableA("ORVIX_TICKER_ADDRESS", nullptr); }
  TickerAddressForPrograms(const TickerAddressForPrograms&) = delete;
  TickerAddressForPrograms& operator=(const TickerAddressForPrograms&) = delete;
};

void SendKey(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

// Ctrl down, as a user holds it while starting the program; up again on every way out.
class HeldCtrl {
 public:
  HeldCtrl() { SendKey(VK_CONTROL, false); }
  ~HeldCtrl() { Release(); }
  HeldCtrl(const HeldCtrl&) = delete;
  HeldCtrl& operator=(const HeldCtrl&) = delete;
  void Release() {
    if (held_) SendKey(VK_CONTROL, true);
    held_ = false;
  }

 private:
  bool held_ = true;
};

HWND TickerWindow(const OrvixProgram& program) {
  return FindWindowExA(program.Window(), nullptr, kTickerClass, nullptr);
}

RECT InParent(HWND child, HWND parent) {
  RECT r{};
  if (!GetWindowRect(child, &r)) ADD_FAILURE() << "no rectangle for window " << child;
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

bool SameImage(const CxImage& a, const CxImage& b) {
  return a.IsValid() && b.IsValid() && a.BlockSize() == b.BlockSize() &&
         std::equal(a.Block(), a.Block() + a.BlockSize(), b.Block());
}

int CountColour(const CxImage& image, std::uint32_t colour) {
  int count = 0;
  for (std::uint32_t y = 0; y < image.GetHeight(); ++y)
    for (std::uint32_t x = 0; x < image.GetWidth(); ++x)
      if (PixelAt(image, static_cast<int>(x), static_cast<int>(y)) == colour) ++count;
  return count;
}

constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;

TEST(TickerOnProgram, DueItemScrollsInTheTickerWindowOverThePlaceholder) {
  LocalHttpServer server;
  ASSERT_NE(server.Port(), 0);
  server.Serve(DueRecord(600, "Corvana news: the jackpot weekend starts now, good luck to everyone!"));
  TickerAddressForPrograms address(server.Address("/tickertext/ticker.txt"));
  OrvixProgram program;
  ASSERT_NE(program.Window(), nullptr) << "waited for the main window";

  HWND ticker = nullptr;
  ASSERT_TRUE(WaitUntil([&] {
    ticker = TickerWindow(program);
    return ticker && IsWindowVisible(ticker);
  })) << "waited for the ticker window";
  EXPECT_GE(server.Requests(), 1);
  const RECT placeholder = program.ControlRect(kPlaceholderId);
  const RECT shown = InParent(ticker, program.Window());
  EXPECT_EQ(shown.left, placeholder.left);
  EXPECT_EQ(shown.top, placeholder.top);
  EXPECT_EQ(shown.right, placeholder.right);
  EXPECT_EQ(shown.bottom, placeholder.bottom);

  // White text on red, moving: a later picture differs from the first.
  CxImage first;
  ASSERT_TRUE(WaitUntil([&] {
    first = CaptureClient(ticker);
    return first.IsValid() && CountColour(first, kWhite) > 0;
  })) << "waited for white text on the ticker window";
  EXPECT_GT(CountColour(first, kRed), 71 * 14 / 3);
  CxImage later;
  EXPECT_TRUE(WaitUntil([&] { return !SameImage(first, later = CaptureClient(ticker)); }))
      << "waited for the line to scroll";
  SaveArtifact(CaptureClient(program.Window()), "main-window-ticker");
}

// The categories the main window hands the ticker: an item of each shows.
TEST(TickerOnProgram, AnItemOfEachOfTheProgramsFourCategoriesShows) {
  for (const char* category : {"ALL", "CORVANA", "CASINO", "POGO"}) {
    SCOPED_TRACE(category);
    LocalHttpServer server;
    ASSERT_NE(server.Port(), 0);
    server.Serve(DueRecord(600, std::string("News for ") + category, category));
    TickerAddressForPrograms address(server.Address("/tickertext/ticker.txt"));
    OrvixProgram program;
    ASSERT_NE(program.Window(), nullptr) << "waited for the main window";
    EXPECT_TRUE(WaitUntil([&] {
      HWND ticker = TickerWindow(program);
      return ticker && IsWindowVisible(ticker);
    })) << "waited for the ticker window";
  }
}

// Items of other categories (letter case counts) do not show: beside an item
// for everyone that lasts five seconds they would keep the ticker for ten
// minutes, and it goes once the five seconds are over.
TEST(TickerOnProgram, ItemsOfOtherCategoriesDoNotShow) {
  LocalHttpServer server;
  ASSERT_NE(server.Port(), 0);
  server.Serve(DueRecord(5, "For everyone") + DueRecord(600, "Casino, small letters", "casino") +
               DueRecord(600, "Pogo, small letters", "Pogo") + DueRecord(600, "Another game", "SLOTS"));
  TickerAddressForPrograms address(server.Address("/tickertext/ticker.txt"));
  OrvixProgram program;
  ASSERT_NE(program.Window(), nullptr) << "waited for the main window";
  ASSERT_TRUE(WaitUntil([&] {
    HWND ticker = TickerWindow(program);
    return ticker && IsWindowVisible(ticker);
  })) << "waited for the ticker window";
  EXPECT_TRUE(WaitUntil([&] { return TickerWindow(program) == nullptr; }))
      << "waited for the ticker to go after the item for everyone";
}

TEST(TickerOnProgram, CtrlHeldAtStartSkipsTheDownloadAndTheTicker) {
  LocalHttpServer skipped, control;
  ASSERT_NE(skipped.Port(), 0);
  ASSERT_NE(control.Port(), 0);
  skipped.Serve(DueRecord(600, "never fetched"));
  control.Serve(DueRecord(600, "fetched"));

  HeldCtrl ctrl;
  ASSERT_TRUE(WaitUntil([] { return (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0; })) << "waited for Ctrl down";
  TickerAddressForPrograms skippedAddress(skipped.Address("/tickertext/ticker.txt"));
  OrvixProgram withCtrl;
  ctrl.Release();
  ASSERT_NE(withCtrl.Window(), nullptr) << "waited for the main window";
  ASSERT_TRUE(WaitUntil([] { return (GetAsyncKeyState(VK_CONTROL) & 0x8000) == 0; })) << "waited for Ctrl up";

  // A second program started without Ctrl, after the first: once its ticker
  // has fetched and shown, the first one's would have had its time too.
  TickerAddressForPrograms controlAddress(control.Address("/tickertext/ticker.txt"));
  OrvixProgram withoutCtrl;
  ASSERT_NE(withoutCtrl.Window(), nullptr) << "waited for the second main window";
  EXPECT_TRUE(WaitUntil([&] {
    HWND ticker = TickerWindow(withoutCtrl);
    return ticker && IsWindowVisible(ticker);
  })) << "waited for the second program's ticker window";
  EXPECT_GE(control.Requests(), 1);

  EXPECT_EQ(skipped.Requests(), 0);
  EXPECT_EQ(TickerWindow(withCtrl), nullptr);
  EXPECT_TRUE(IsWindowVisible(withCtrl.Window()));
}

}  // namespace
}  // namespace orvix::testing
