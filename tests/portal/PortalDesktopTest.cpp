// The portal desktop opened against the tests' own portal on a private session
// bus, and, where it gets that far, the tests' own PipeWire daemon with a video
// source and a stand-in session manager: what it asks the portal for, what it
// keeps, what it tells when the portal says no, the screen as its one window,
// its pictures, its input, and the ways the sharing ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/portal/PortalDesktop.h"
#include "platform/portal/PortalSession.h"
#include "platform/portal/RestoreTokenFile.h"
#include "play/InputSynthesis.h"
#include "screen/image/CxImage.h"
#include "tests/portal/FakePortal.h"
#include "tests/portal/PortalTestSupport.h"
#include "tests/portal/TestSessionManager.h"
#include "tests/portal/TestVideoSource.h"

using namespace orvix;
using namespace orvix::portaltest;
using CallOptions = std::map<std::string, std::string>;

namespace {

constexpr std::uint32_t kNoNode = 0xffffffff;
constexpr int kWidth = 48;  // the shared screen, in stream pixels
constexpr int kHeight = 30;

Rgb Pattern(int x, int y) { return {(5 + 5 * x) & 0xFF, (250 - 8 * y) & 0xFF, (3 * x + 7 * y) & 0xFF}; }

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A bus, a portal on it, and the options that reach them.
class PortalFixture : public ::testing::Test {
 protected:
  void StartPortal(FakePortalSetup setup) {
    ASSERT_TRUE(bus_.Ready());
    portal_ = std::make_unique<FakePortal>(bus_.Address(), std::move(setup));
    ASSERT_TRUE(portal_->Ready());
  }
  PortalOptions Options() {
    PortalOptions options;
    options.busAddress = bus_.Address();
    options.restoreTokenPath = folder_.Path() + "/orvix/portal-restore-token";
    options.callDeadline = std::chrono::seconds(5);
    options.dialogDeadline = std::chrono::seconds(20);
    options.firstPictureDeadline = std::chrono::seconds(10);
    return options;
  }
  // Opens, expecting failure; the reason.
  std::string FailureOf(const PortalOptions& options) {
    std::string error;
    std::unique_ptr<PortalDesktop> desktop = PortalDesktop::Open(options, error);
    EXPECT_EQ(desktop, nullptr);
    return error;
  }

  TemporaryFolder folder_;
  SessionBus bus_;
  std::unique_ptr<FakePortal> portal_;
};

// ... and a PipeWire daemon with a video source the portal shares.
class SharedScreen : public PortalFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(daemon_.Ready());
    source_ = std::make_unique<TestVideoSource>(
        daemon_.Connect(), SourceLayout{portal::SourceFormat::xRGB, "xRGB", kWidth, kHeight, kWidth * 4 + 12, 0, {}});
    ASSERT_FALSE(source_->Failed());
    ASSERT_TRUE(WaitUntil([&] { return source_->NodeId() != kNoNode; }, "the source's node"));
    manager_ = std::make_unique<TestSessionManager>(daemon_.Connect(), source_->NodeId());
    ASSERT_FALSE(manager_->Failed());
  }
  FakePortalSetup SharedSetup() {
    FakePortalSetup setup;
    setup.node = source_->NodeId();
    setup.logicalWidth = kWidth / 2;  // a screen scaled to 200 %
    setup.logicalHeight = kHeight / 2;
    setup.pipewireConnection = [this] { return daemon_.Connect(); };
    return setup;
  }
  // Opens the desktop while the source sends its picture, as a compositor
  // sends its screen once the stream is linked.
  // The pointer is off the screen unless `cursor` puts it on.
  std::unique_ptr<PortalDesktop> OpenWhileSending(const PortalOptions& options, std::string& error,
                                                  std::optional<std::pair<int, int>> cursor = std::nullopt) {
    auto opened = std::async(std::launch::async, [&] { return PortalDesktop::Open(options, error); });
    const TestPicture picture{Pattern, {}, false, cursor};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (opened.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready &&
           std::chrono::steady_clock::now() < end)
      if (source_->Streaming()) source_->Send(picture);
    if (opened.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ADD_FAILURE() << "Open did not return";
      opened.wait();
    }
    return opened.get();
  }
  std::unique_ptr<PortalDesktop> OpenDesktop() {
    StartPortal(SharedSetup());
    std::string error;
    std::unique_ptr<PortalDesktop> desktop = OpenWhileSending(Options(), error);
    EXPECT_EQ(error, "");
    return desktop;
  }

  PipeWireDaemon daemon_;
  std::unique_ptr<TestVideoSource> source_;
  std::unique_ptr<TestSessionManager> manager_;
};

}  // namespace

TEST_F(SharedScreen, AsksForKeyboardPointerAndOneMonitorAndKeepsTheNewToken) {
  std::string error;
  ASSERT_TRUE(portal::WriteRestoreToken(Options().restoreTokenPath, "token-before", error)) << error;
  StartPortal(SharedSetup());
  std::unique_ptr<PortalDesktop> desktop = OpenWhileSending(Options(), error);
  ASSERT_NE(desktop, nullptr) << error;
  EXPECT_EQ(portal_->Methods(), (std::vector<std::string>{"CreateSession", "SelectDevices", "SelectSources", "Start",
                                                          "OpenPipeWireRemote"}));
  ASSERT_EQ(portal_->OptionsOf("CreateSession").size(), 1u);
  EXPECT_EQ(portal_->OptionsOf("CreateSession")[0].count("session_handle_token"), 1u);
  EXPECT_EQ(portal_->OptionsOf("SelectDevices"),
            (std::vector<CallOptions>{{{"types", "uint32 3"}, {"persist_mode", "uint32 2"},
                                   {"restore_token", "'token-before'"}}}));
  EXPECT_EQ(portal_->OptionsOf("SelectSources"),
            (std::vector<CallOptions>{{{"types", "uint32 1"}, {"multiple", "false"}, {"cursor_mode", "uint32 4"}}}));
  EXPECT_EQ(portal_->OptionsOf("Start"), (std::vector<CallOptions>{{}}));
  const std::string tokenPath = folder_.Path() + "/orvix/portal-restore-token";
  EXPECT_EQ(Contents(tokenPath), "token-after\n");
  struct stat info {};
  ASSERT_EQ(stat(tokenPath.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(desktop->TokenNote(), "");
}

// A compositor paints a still screen once as the stream starts; when that
// picture is lost it sends none until the stream is connected again. Here the
// source sends only to a consumer linked after the first.
TEST_F(SharedScreen, ConnectsAgainWhenTheFirstPictureDoesNotCome) {
  struct Case {
    const char* name;
    std::chrono::milliseconds retry;
    bool stopped;  // the user stops the wait (Ctrl+C) at once
    const char* error;
  };
  const Case cases[] = {
      {"connected again after 400 ms", std::chrono::milliseconds(400), false, ""},
      // Linked, its format agreed, and no picture: not the session manager's doing.
      {"never connected again", std::chrono::milliseconds(0), false,
       "the desktop sent no picture of the shared screen within 2 s"},
      {"stopped while waiting", std::chrono::milliseconds(400), true,
       "the screen sharing was not started: stopped while waiting for the first picture of the screen"},
  };
  StartPortal(SharedSetup());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int linksBefore = manager_->LinksMade();
    PortalOptions options = Options();
    const bool opens = *c.error == '\0';
    options.firstPictureDeadline = std::chrono::seconds(opens ? 10 : 2);
    options.firstPictureRetry = c.retry;
    // Asked once the dialog is answered too: a stop that comes with the picture wait.
    std::atomic<bool> stop{false};
    options.stopAsked = [&] { return stop.load(); };
    std::string error;
    auto opened = std::async(std::launch::async, [&] { return PortalDesktop::Open(options, error); });
    const TestPicture picture{Pattern, {}, false};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (opened.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready &&
           std::chrono::steady_clock::now() < end) {
      if (c.stopped && manager_->LinksMade() >= linksBefore + 1) stop = true;
      if (manager_->LinksMade() >= linksBefore + 2 && source_->Streaming()) source_->Send(picture);
    }
    ASSERT_EQ(opened.wait_for(std::chrono::seconds(0)), std::future_status::ready) << "Open did not return";
    std::unique_ptr<PortalDesktop> desktop = opened.get();
    EXPECT_EQ(error, c.error);
    if (opens) {
      ASSERT_NE(desktop, nullptr);
      WindowRect rect;
      EXPECT_TRUE(desktop->GetWindowRect(PortalDesktop::kScreenWindow, rect));
      EXPECT_EQ(rect, (WindowRect{0, 0, kWidth, kHeight}));
    } else {
      EXPECT_EQ(desktop, nullptr);
      // Never connected again: the source's one link stays the only one.
      if (c.retry.count() == 0) {
        EXPECT_EQ(manager_->LinksMade(), linksBefore + 1);
      }
    }
  }
}

TEST_F(SharedScreen, IsOneWindowTheSizeOfTheStream) {
  std::unique_ptr<PortalDesktop> desktop = OpenDesktop();
  ASSERT_NE(desktop, nullptr);
  EXPECT_TRUE(desktop->TopLevelWindows().empty());
  EXPECT_EQ(desktop->DesktopWindow(), PortalDesktop::kScreenWindow);
  WindowRect rect;
  ASSERT_TRUE(desktop->GetWindowRect(PortalDesktop::kScreenWindow, rect));
  EXPECT_EQ(rect, (WindowRect{0, 0, kWidth, kHeight}));
  EXPECT_FALSE(desktop->GetWindowRect(2, rect));
  EXPECT_TRUE(desktop->IsWindow(PortalDesktop::kScreenWindow));
  EXPECT_TRUE(desktop->IsVisible(PortalDesktop::kScreenWindow));
  EXPECT_FALSE(desktop->IsWindow(0));
  EXPECT_EQ(desktop->WindowTitle(PortalDesktop::kScreenWindow, 256), "");
  // Its class is the running browser's (see RunningBrowsersTest), none for another id.
  EXPECT_EQ(desktop->WindowClass(2, 256), "");
  EXPECT_FALSE(desktop->ListsWindows());
  struct PointCase {
    Point point;
    WindowId window;
  };
  const PointCase points[] = {{{0, 0}, 1}, {{kWidth - 1, kHeight - 1}, 1}, {{kWidth, 0}, 0}, {{-1, 5}, 0}};
  for (const PointCase& c : points)
    EXPECT_EQ(desktop->WindowFromPoint(c.point), c.window) << c.point.x << "," << c.point.y;
  // Twice as many stream pixels as logical ones: a screen scaled to 200 %.
  EXPECT_EQ(desktop->WindowDpi(PortalDesktop::kScreenWindow), 192);
  EXPECT_EQ(desktop->GetSystemMetric(Metric::ScreenWidth), kWidth);
  EXPECT_EQ(desktop->GetSystemMetric(Metric::VirtualHeight), kHeight);
  EXPECT_EQ(desktop->GetSystemMetric(Metric::VirtualLeft), 0);
  EXPECT_FALSE(desktop->IsKeyDown(kVkLButton));
  EXPECT_FALSE(desktop->DisplayGone());
}

TEST_F(SharedScreen, CapturesTheScreenBlackBeyondIt) {
  std::unique_ptr<PortalDesktop> desktop = OpenDesktop();
  ASSERT_NE(desktop, nullptr);
  struct Case {
    PixelArea area;
  };
  const Case cases[] = {
      {{0, 0, kWidth - 1, kHeight - 1}},        // all of it
      {{-3, -2, 9, 6}},                         // over the top left corner
      {{kWidth - 4, kHeight - 3, kWidth + 5, kHeight + 1}},  // over the bottom right corner
      {{kWidth + 2, 0, kWidth + 10, 4}},        // beside it: all black
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.area.left) + "," + std::to_string(c.area.top) + " to " +
                 std::to_string(c.area.right) + "," + std::to_string(c.area.bottom));
    CxImage image;
    ASSERT_TRUE(desktop->CaptureScreen(c.area, image));
    ASSERT_EQ(image.GetWidth(), static_cast<std::uint32_t>(c.area.Width()));
    ASSERT_EQ(image.GetHeight(), static_cast<std::uint32_t>(c.area.Height()));
    int wrong = 0;
    for (int y = 0; y < c.area.Height(); ++y)
      for (int x = 0; x < c.area.Width(); ++x) {
        const int sx = x + c.area.left, sy = y + c.area.top;
        const bool on = sx >= 0 && sy >= 0 && sx < kWidth && sy < kHeight;
        const Rgb want = on ? Pattern(sx, sy) : Rgb{};
        const std::uint8_t* p = image.Row(static_cast<std::uint32_t>(y)) + 3 * x;
        if (p[0] != want.blue || p[1] != want.green || p[2] != want.red) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
  CxImage empty;
  EXPECT_FALSE(desktop->CaptureScreen(PixelArea{5, 5, 4, 4}, empty));
}

// The screen is scaled to 200 %: the portal takes positions in its 24 x 15
// logical coordinates, and refuses any beyond them. A pixel goes as its
// centre: pixel 47 is 47.5 / 2.
TEST_F(SharedScreen, SendsMovesInTheStreamsLogicalCoordinatesButtonsAndKeys) {
  std::unique_ptr<PortalDesktop> desktop = OpenDesktop();
  ASSERT_NE(desktop, nullptr);
  const std::string node = std::to_string(source_->NodeId());
  EXPECT_FALSE(desktop->CursorKnown());  // Wayland tells no program where the pointer is
  EXPECT_TRUE(desktop->SendMouseInput(MouseInput{65535, 0, 0, kMouseMove | kMouseAbsolute, 0, 0}));
  EXPECT_TRUE(desktop->CursorKnown());
  EXPECT_TRUE(desktop->SendMouseInput(MouseInput{0, 65535, 0, kMouseMove | kMouseAbsolute | kMouseVirtualDesk, 0, 0}));
  EXPECT_TRUE(desktop->SendMouseInput(MouseInput{5, -3, 0, kMouseMove, 0, 0}));  // relative: from (0, 29) to (5, 26)
  EXPECT_EQ(desktop->CursorPos(), (Point{5, kHeight - 4}));
  EXPECT_TRUE(desktop->SendMouseInput(MouseInput{0, 0, 0, kMouseLeftDown, 0, 0}));
  EXPECT_TRUE(desktop->SendMouseInput(MouseInput{0, 0, 0, kMouseLeftUp, 0, 0}));
  desktop->SetCursorPos(Point{500, 7});  // off the screen: its edge
  EXPECT_EQ(desktop->CursorPos(), (Point{kWidth - 1, 7}));
  EXPECT_TRUE(desktop->SendKeyInput(KeyInput{kVkControl, 0, 0, 0, 0}));
  EXPECT_TRUE(desktop->SendKeyInput(KeyInput{kVk0, 0, 0, 0, 0}));
  EXPECT_TRUE(desktop->SendKeyInput(KeyInput{kVk0, 0, kKeyUp, 0, 0}));
  EXPECT_TRUE(desktop->SendKeyInput(KeyInput{kVkOemPlus, 0, 0, 0, 0}));
  EXPECT_TRUE(desktop->SendKeyInput(KeyInput{kVkOemPlus, 0, kKeyUp, 0, 0}));
  EXPECT_TRUE(desktop->SendKeyInput(KeyInput{kVkControl, 0, kKeyUp, 0, 0}));
  EXPECT_FALSE(desktop->SendKeyInput(KeyInput{0x41, 0, 0, 0, 0}));  // A: no key of the core's
  EXPECT_EQ(portal_->Input(), (std::vector<std::string>{
                                  "motion " + node + " 23.75 0.25",
                                  "motion " + node + " 0.25 14.75",
                                  "motion " + node + " 2.75 13.25",
                                  "button 272 1",
                                  "button 272 0",
                                  "motion " + node + " 23.75 3.75",
                                  "keysym 65507 1",
                                  "keysym 48 1",
                                  "keysym 48 0",
                                  "keysym 65451 1",
                                  "keysym 65451 0",
                                  "keysym 65507 0",
                              }));
}

// After a click the pointer goes back to where the stream's cursor metadata
// says the user's pointer is; where it says nothing, it stays on the click.
TEST_F(SharedScreen, ThePointerGoesBackWhereTheStreamShowsTheUsersPointer) {
  std::unique_ptr<PortalDesktop> desktop = OpenDesktop();
  ASSERT_NE(desktop, nullptr);
  const std::string node = std::to_string(source_->NodeId());
  EXPECT_TRUE(ClickAt(*desktop, PortalDesktop::kScreenWindow, 10, 20, MouseButton::Left, true, 0, 0));
  // The user's pointer comes onto the screen: a picture of metadata only.
  source_->Send(TestPicture{nullptr, {}, false, std::pair<int, int>{30, 12}});
  ASSERT_TRUE(WaitUntil([&] { return desktop->CursorPos() == Point{30, 12}; }, "the pointer the stream shows"));
  EXPECT_TRUE(ClickAt(*desktop, PortalDesktop::kScreenWindow, 40, 4, MouseButton::Left, true, 0, 0));
  EXPECT_EQ(portal_->Input(), (std::vector<std::string>{
                                  "motion " + node + " 5.25 10.25",
                                  "button 272 1",
                                  "button 272 0",
                                  "motion " + node + " 20.25 2.25",
                                  "button 272 1",
                                  "button 272 0",
                                  "motion " + node + " 15.25 6.25",
                              }));
}

// A move the portal refuses sends no press: it would act wherever the
// pointer was left. The click is reported as not made, and the pointer is
// not "restored" to a place it was never known to be.
TEST_F(SharedScreen, SendsNoPressAfterARefusedMove) {
  FakePortalSetup setup = SharedSetup();
  setup.refuseMotion = true;
  StartPortal(setup);
  std::string error;
  std::unique_ptr<PortalDesktop> desktop = OpenWhileSending(Options(), error);
  ASSERT_NE(desktop, nullptr) << error;
  const std::string node = std::to_string(source_->NodeId());
  EXPECT_FALSE(ClickAt(*desktop, PortalDesktop::kScreenWindow, 10, 20, MouseButton::Left, true, 0, 0));
  EXPECT_FALSE(desktop->SendMouseInput(MouseInput{0, 0, 0, kMouseLeftDown, 0, 0}));
  EXPECT_FALSE(desktop->CursorKnown());  // the stream shows no pointer, and none was moved
  EXPECT_EQ(portal_->Input(), (std::vector<std::string>{"refused motion " + node + " 5.25 10.25"}));
}

TEST_F(SharedScreen, ReleasesWhatIsHeldAndClosesTheSessionAtItsEnd) {
  std::unique_ptr<PortalDesktop> desktop = OpenDesktop();
  ASSERT_NE(desktop, nullptr);
  desktop->SendKeyInput(KeyInput{kVkControl, 0, 0, 0, 0});
  desktop->SendMouseInput(MouseInput{0, 0, 0, kMouseLeftDown, 0, 0});
  desktop.reset();
  EXPECT_EQ(portal_->Input(),
            (std::vector<std::string>{"keysym 65507 1", "button 272 1", "button 272 0", "keysym 65507 0"}));
  EXPECT_EQ(portal_->Methods().back(), "Session.Close");
}

TEST_F(SharedScreen, IsGoneOnceTheDesktopEndsTheSharing) {
  std::unique_ptr<PortalDesktop> desktop = OpenDesktop();
  ASSERT_NE(desktop, nullptr);
  EXPECT_FALSE(desktop->SessionClosed());
  EXPECT_EQ(desktop->GoneReason(), "");
  portal_->CloseSession();
  EXPECT_TRUE(WaitUntil(
      [&] {
        desktop->PumpMessages();
        return desktop->DisplayGone();
      },
      "the desktop to see the session closed"));
  EXPECT_TRUE(desktop->SessionClosed());
  EXPECT_EQ(desktop->GoneReason(), "the screen sharing was stopped");
  EXPECT_FALSE(desktop->IsWindow(PortalDesktop::kScreenWindow));
  CxImage image;
  EXPECT_FALSE(desktop->CaptureScreen(PixelArea{0, 0, 3, 3}, image));
  desktop.reset();
  EXPECT_NE(portal_->Methods().back(), "Session.Close") << "a closed session is not closed again";
}

TEST_F(SharedScreen, IsGoneOnceThePortalLeaves) {
  std::unique_ptr<PortalDesktop> desktop = OpenDesktop();
  ASSERT_NE(desktop, nullptr);
  portal_->Leave();
  EXPECT_TRUE(WaitUntil(
      [&] {
        desktop->PumpMessages();
        return desktop->DisplayGone();
      },
      "the desktop to see the portal gone"));
  EXPECT_TRUE(desktop->SessionClosed());
}

TEST_F(SharedScreen, IsGoneOnceTheScreensStreamEnds) {
  std::unique_ptr<PortalDesktop> desktop = OpenDesktop();
  ASSERT_NE(desktop, nullptr);
  source_->End();
  EXPECT_TRUE(WaitUntil([&] { return desktop->DisplayGone(); }, "the desktop to see the stream ended"));
  // The compositor removed the screen's stream: the sharing was stopped.
  EXPECT_TRUE(desktop->SessionClosed());
  EXPECT_EQ(desktop->GoneReason(), "the screen sharing was stopped");
}

TEST_F(SharedScreen, IsGoneOncePipeWireGoes) {
  std::unique_ptr<PortalDesktop> desktop = OpenDesktop();
  ASSERT_NE(desktop, nullptr);
  daemon_.Stop();
  EXPECT_TRUE(WaitUntil([&] { return desktop->DisplayGone(); }, "the desktop to see PipeWire gone"));
  EXPECT_FALSE(desktop->SessionClosed());
  EXPECT_EQ(desktop->GoneReason().rfind("the connection to PipeWire was lost: ", 0), 0u) << desktop->GoneReason();
}

// The portal's options where it is older or offers less.
TEST_F(PortalFixture, AsksOnlyForWhatThePortalOffers) {
  struct Case {
    const char* name;
    std::uint32_t remoteDesktopVersion, screenCastVersion, cursorModes;
    CallOptions devices, sources;
  };
  const Case cases[] = {
      {"remote desktop 1: no persistence", 1, 4, 7, {{"types", "uint32 3"}},
       {{"types", "uint32 1"}, {"multiple", "false"}, {"cursor_mode", "uint32 4"}}},
      {"no cursor as metadata: hidden", 2, 4, 3,
       {{"types", "uint32 3"}, {"persist_mode", "uint32 2"}},
       {{"types", "uint32 1"}, {"multiple", "false"}, {"cursor_mode", "uint32 1"}}},
      {"screen cast 1: no cursor mode", 2, 1, 7,
       {{"types", "uint32 3"}, {"persist_mode", "uint32 2"}},
       {{"types", "uint32 1"}, {"multiple", "false"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakePortalSetup setup;
    setup.remoteDesktopVersion = c.remoteDesktopVersion;
    setup.screenCastVersion = c.screenCastVersion;
    setup.cursorModes = c.cursorModes;
    setup.startCode = 1;  // the user cancels: what was asked is all that matters here
    StartPortal(setup);
    EXPECT_EQ(FailureOf(Options()), portal::kCancelled);
    EXPECT_EQ(portal_->OptionsOf("SelectDevices"), std::vector<CallOptions>{c.devices});
    EXPECT_EQ(portal_->OptionsOf("SelectSources"), std::vector<CallOptions>{c.sources});
    portal_.reset();
  }
}

TEST_F(PortalFixture, SaysWhyTheSharingCouldNotStart) {
  struct Case {
    const char* name;
    std::function<void(FakePortalSetup&)> setUp;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"no remote desktop", [](FakePortalSetup& s) { s.remoteDesktop = false; }, portal::kNoRemoteDesktop},
      {"no screen cast", [](FakePortalSetup& s) { s.screenCast = false; }, portal::kNoScreenCast},
      {"the user cancelled", [](FakePortalSetup& s) { s.startCode = 1; }, portal::kCancelled},
      {"the start failed", [](FakePortalSetup& s) { s.startCode = 2; }, std::string(portal::kStartFailed) + " (answer 2)"},
      {"no remote control granted", [](FakePortalSetup& s) { s.grantedDevices = 0; }, portal::kNoControl},
      {"a keyboard only", [](FakePortalSetup& s) { s.availableDevices = 1; },
       "the desktop's portal cannot drive both the keyboard and the pointer, which playing needs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakePortalSetup setup;
    c.setUp(setup);
    StartPortal(setup);
    EXPECT_EQ(FailureOf(Options()), c.reason);
    // A session that was made is closed again.
    const std::vector<std::string> methods = portal_->Methods();
    if (!methods.empty() && methods.front() == "CreateSession") {
      EXPECT_EQ(methods.back(), "Session.Close");
    }
    portal_.reset();
  }
}

TEST_F(PortalFixture, SaysSoWhenThereIsNoPortalOrNoBus) {
  EXPECT_EQ(FailureOf(Options()), portal::kNoPortal);
  PortalOptions options = Options();
  options.busAddress = "unix:path=" + folder_.Path() + "/no-bus-here";
  EXPECT_EQ(FailureOf(options).rfind("cannot connect to the session bus: ", 0), 0u);
}

TEST_F(PortalFixture, KeepsTheTokenWhenTheUserCancels) {
  std::string error;
  ASSERT_TRUE(portal::WriteRestoreToken(Options().restoreTokenPath, "token-before", error));
  FakePortalSetup setup;
  setup.startCode = 1;
  StartPortal(setup);
  EXPECT_EQ(FailureOf(Options()), portal::kCancelled);
  EXPECT_EQ(portal::ReadRestoreToken(Options().restoreTokenPath), "token-before");
}

TEST_F(PortalFixture, WaitsForTheDialogOnlyUntilItsDeadline) {
  FakePortalSetup setup;
  setup.answerStart = false;
  StartPortal(setup);
  PortalOptions options = Options();
  options.dialogDeadline = std::chrono::milliseconds(300);
  EXPECT_EQ(FailureOf(options), "the desktop portal did not answer the screen sharing dialog within 1 s");
}

TEST_F(PortalFixture, StopsWaitingForTheDialogWhenThePortalLeavesOrTheUserStops) {
  struct Case {
    const char* name;
    bool leave;
    bool replyToStart;
    std::string reason;
  };
  const Case cases[] = {
      {"the portal leaves", true, true, "the desktop portal went away while waiting for the screen sharing dialog"},
      // The bus answers the unanswered call with NoReply: still the portal gone, not a refusal.
      {"the portal leaves before its reply to Start", true, false,
       "the desktop portal went away while waiting for the screen sharing dialog"},
      {"the user stops", false, true, portal::kStopped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakePortalSetup setup;
    setup.answerStart = false;
    setup.replyToStart = c.replyToStart;
    StartPortal(setup);
    PortalOptions options = Options();
    options.dialogDeadline = std::chrono::minutes(5);
    std::atomic<bool> stop{false};
    options.stopAsked = [&] { return stop.load(); };
    std::string error;
    auto opened = std::async(std::launch::async, [&] { return PortalDesktop::Open(options, error); });
    ASSERT_TRUE(WaitUntil([&] { return portal_->StartWaiting(); }, "the dialog to be shown"));
    if (c.leave)
      portal_->Leave();
    else
      stop = true;
    ASSERT_EQ(opened.wait_for(kDeadline), std::future_status::ready) << "Open still waits";
    EXPECT_EQ(opened.get(), nullptr);
    EXPECT_EQ(error, c.reason);
    portal_.reset();
  }
}

// Where the portal offers global shortcuts, a key bound for this program
// stands in for the mouse button that Wayland does not show: held, the
// primary button counts as down. Elsewhere nothing changes.
TEST_F(SharedScreen, TheStopKeyIsBoundWhereThePortalOffersGlobalShortcuts) {
  struct Case {
    const char* what;
    bool offered;
    bool atCreateSession;  // KDE Plasma 5.27
    std::uint32_t bindCode;
    std::string describedAs;
    std::string keys;
    std::string note;
  };
  const Case cases[] = {
      {"no global shortcuts", false, false, 0, "Pause", "", ""},
      {"bound, described by the desktop", true, false, 0, "Ctrl+Pause", "Ctrl+Pause", ""},
      {"bound without a description", true, false, 0, "", "Pause", ""},
      {"cancelled in the desktop's dialog", true, false, 1, "Pause", "",
       "the stop key was not bound: cancelled in the desktop's dialog"},
      {"bound with the session (KDE Plasma 5.27)", true, true, 0, "Pause", "Pause", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakePortalSetup setup = SharedSetup();
    setup.globalShortcuts = c.offered;
    setup.bindAtCreateSession = c.atCreateSession;
    setup.bindCode = c.bindCode;
    setup.shortcutKeys = c.describedAs;
    portal_.reset();
    StartPortal(setup);
    std::string error;
    std::unique_ptr<PortalDesktop> desktop = OpenWhileSending(Options(), error);
    ASSERT_NE(desktop, nullptr) << error;
    std::string note;
    EXPECT_EQ(desktop->BindStopKey(note), c.keys);
    EXPECT_EQ(note, c.note);
    EXPECT_FALSE(desktop->IsKeyDown(kVkLButton));
    if (!c.offered) {
      for (const std::string& method : portal_->Methods()) EXPECT_EQ(method.find("GlobalShortcuts"), std::string::npos);
      continue;
    }
    // Offered with the session; bound there or, where not, asked for again
    // (KDE 5.27's BindShortcuts would open its system settings).
    const std::vector<CallOptions> created = portal_->OptionsOf("GlobalShortcuts.CreateSession");
    ASSERT_EQ(created.size(), 1u);
    // One session name for every run: KDE keeps the keys under it, and an
    // earlier run's name would hold on to them.
    EXPECT_EQ(created[0].at("session_handle_token"), "'orvix_stop_key'");
    EXPECT_NE(created[0].at("shortcuts").find("'preferred_trigger': <'Pause'>"), std::string::npos)
        << created[0].at("shortcuts");
    const std::vector<CallOptions> bound = portal_->OptionsOf("BindShortcuts");
    ASSERT_EQ(bound.size(), c.atCreateSession ? 0u : 1u);
    if (!c.atCreateSession) {
      EXPECT_EQ(bound[0].at("stop-autoplay.preferred_trigger"), "'Pause'");
    }
    if (!c.keys.empty()) {
      portal_->Shortcut("another", true);
      portal_->Shortcut("stop-autoplay", true);
      EXPECT_TRUE(WaitUntil([&] { return desktop->IsKeyDown(kVkLButton); }, "the stop key down"));
      EXPECT_FALSE(desktop->IsKeyDown(kVkRButton));
      portal_->Shortcut("stop-autoplay", false);
      EXPECT_TRUE(WaitUntil([&] { return !desktop->IsKeyDown(kVkLButton); }, "the stop key up"));
    }
    desktop.reset();
    const std::vector<std::string> methods = portal_->Methods();
    EXPECT_EQ(std::count(methods.begin(), methods.end(), "GlobalShortcuts.Session.Close"), 1);
  }
}

// Each desktop's reading of the pointer's positions, through the portal's
// D-Bus calls (the tests' portal refuses, as the real one, any position
// beyond the size Start gave): the screen is 48 x 30 pixels; a target the
// portal would refuse gets no move and no press.
TEST_F(SharedScreen, EachDesktopGetsItsOwnPositionsAndNoPressWhereItCannotTakeThem) {
  struct Case {
    const char* desktop;
    int logicalWidth, logicalHeight;  // Start's size
    Point target;
    std::string sent;  // the motion, "" for none
  };
  const Case cases[] = {
      {"GNOME", 24, 15, {10, 5}, "10 5"},          // logical layout: pixels, below the size
      {"GNOME", 24, 15, {30, 20}, ""},             // beyond it: not reachable
      {"ubuntu:GNOME", 48, 30, {30, 20}, "30 20"},  // monitors in their pixels
      {"KDE", 48, 30, {30, 20}, "30 20"},          // KWin at 100 % (no xdg-output here)
      {"sway", 24, 15, {10, 5}, "5.25 2.75"},      // the portal's word: logical, the pixel's centre
  };
  const char* before = std::getenv("XDG_CURRENT_DESKTOP");
  const std::string saved = before ? before : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.desktop) + " " + std::to_string(c.target.x) + "," + std::to_string(c.target.y));
    setenv("XDG_CURRENT_DESKTOP", c.desktop, 1);
    FakePortalSetup setup = SharedSetup();
    setup.logicalWidth = c.logicalWidth;
    setup.logicalHeight = c.logicalHeight;
    portal_.reset();
    StartPortal(setup);
    std::string error;
    std::unique_ptr<PortalDesktop> desktop = OpenWhileSending(Options(), error);
    ASSERT_NE(desktop, nullptr) << error;
    const std::string node = std::to_string(source_->NodeId());
    const bool clicked = ClickAt(*desktop, PortalDesktop::kScreenWindow, c.target.x, c.target.y, MouseButton::Left,
                                 true, 0, 0);
    EXPECT_EQ(clicked, !c.sent.empty());
    const std::vector<std::string> expected =
        c.sent.empty() ? std::vector<std::string>{}
                       : std::vector<std::string>{"motion " + node + " " + c.sent, "button 272 1", "button 272 0"};
    EXPECT_EQ(portal_->Input(), expected);
  }
  if (before) setenv("XDG_CURRENT_DESKTOP", saved.c_str(), 1);
  else unsetenv("XDG_CURRENT_DESKTOP");
}
