// The real program's main window under Wine: caption, pixel layout, collapse
// and expand, the text panes, the skin, and the layout at 144 dpi.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/GdiHandles.h"
#include "platform/win32/GdiImage.h"
#include "tests/support/win32/LogPixelsSetting.h"
#include "tests/support/win32/OrvixProgram.h"
#include "tests/support/win32/ProgramRunner.h"
#include "tests/support/win32/WaitFor.h"

namespace orvix::testing {
namespace {

std::string Text(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(const RECT& r) {
  std::string text = "(";
  text.append(std::to_string(r.left)).append(", ").append(std::to_string(r.top)).append(", ");
  text.append(std::to_string(r.right)).append(", ").append(std::to_string(r.bottom)).append(")");
  return text;
}

// The skin bitmap 156 from this test program's own resources.
CxImage Skin() {
  CxImage skin;
  win32::Bitmap bitmap(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(156)));
  if (bitmap) (void)win32::FillFromBitmap(bitmap.Get(), skin);  // unreadable: empty, which the checks reject
  return skin;
}

struct Place {
  int id, left, top, right, bottom;
};
// The buttons' pixel rectangles after start-up (right and bottom exclusive).
const Place kButtons[] = {
    {1004, 17, 237, 121, 269}, {1005, 17, 271, 121, 303}, {1003, 121, 237, 225, 269}, {1006, 121, 271, 225, 303}};

TEST(MainWindowTest, AppearsWithItsCaptionAndASkinSizedClientArea) {
  OrvixProgram program;
  ASSERT_NE(program.Window(), nullptr) << "waited for the main window";
  EXPECT_EQ(Text(program.Window()), "Corvana Orvix 2.3 - Pogo version");
  const RECT client = program.ClientRect();
  EXPECT_EQ(client.right, 227);
  EXPECT_EQ(client.bottom, 328);
  EXPECT_TRUE(GetWindowLongPtrA(program.Window(), GWL_STYLE) & WS_CAPTION);
}

TEST(MainWindowTest, ButtonsAndHintDisplayAreAtTheirPixelRectangles) {
  OrvixProgram program;
  ASSERT_NE(program.Window(), nullptr) << "waited for the main window";
  for (const Place& b : kButtons) {
    SCOPED_TRACE(b.id);
    const RECT want{b.left, b.top, b.right, b.bottom};
    EXPECT_TRUE(Same(program.ControlRect(b.id), want)) << Describe(program.ControlRect(b.id));
    EXPECT_TRUE(IsWindowVisible(program.Control(b.id)));
    EXPECT_EQ(GetWindowLongPtrA(program.Control(b.id), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  }
  EXPECT_TRUE(IsWindowVisible(program.Control(1009)));
  EXPECT_TRUE(Same(program.ControlRect(1009), RECT{11, 11, 217, 188})) << Describe(program.ControlRect(1009));
  EXPECT_TRUE(Same(program.ControlRect(1010), RECT{152, 311, 223, 325})) << Describe(program.ControlRect(1010));
  EXPECT_FALSE(IsWindowVisible(program.Control(1010)));
  EXPECT_FALSE(IsWindowVisible(program.Control(1011)));
}

TEST(MainWindowTest, CollapseThenExpandRestoresEveryRectangle) {
  OrvixProgram program;
  ASSERT_NE(program.Window(), nullptr) << "waited for the main window";
  RECT window{};
  ASSERT_TRUE(GetWindowRect(program.Window(), &window)) << "no rectangle for the main window";
  RECT before[4];
  for (int i = 0; i < 4; ++i) before[i] = program.ControlRect(kButtons[i].id);

  program.Command(1006);
  RECT collapsed{};
  ASSERT_TRUE(GetWindowRect(program.Window(), &collapsed)) << "no rectangle for the collapsed window";
  EXPECT_EQ(collapsed.bottom - collapsed.top, window.bottom - window.top - 232);
  EXPECT_EQ(collapsed.left, window.left);
  EXPECT_EQ(collapsed.top, window.top);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kButtons[i].id);
    const RECT r = program.ControlRect(kButtons[i].id);
    EXPECT_EQ(r.top, before[i].top - 232);
    EXPECT_EQ(r.left, before[i].left);
  }
  EXPECT_FALSE(IsWindowVisible(program.Control(1009)));
  EXPECT_FALSE(IsWindowEnabled(program.Control(1004)));
  EXPECT_EQ(Text(program.Control(1006)), "Expand");
  SaveArtifact(CaptureClient(program.Window()), "main-window-collapsed");

  program.Command(1006);
  RECT expanded{};
  ASSERT_TRUE(GetWindowRect(program.Window(), &expanded)) << "no rectangle for the expanded window";
  EXPECT_TRUE(Same(expanded, window)) << Describe(expanded);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kButtons[i].id);
    EXPECT_TRUE(Same(program.ControlRect(kButtons[i].id), before[i]));
  }
  EXPECT_TRUE(IsWindowVisible(program.Control(1009)));
  EXPECT_TRUE(IsWindowEnabled(program.Control(1004)));
  EXPECT_EQ(Text(program.Control(1006)), "Collapse");
}

TEST(MainWindowTest, SkinIsDrawnAndTheHintDisplayShowsItFromPointElevenEleven) {
  OrvixProgram program;
  ASSERT_NE(program.Window(), nullptr) << "waited for the main window";
  const CxImage skin = Skin();
  ASSERT_TRUE(skin.IsValid());
  // Not located: the display shows only the skin under it.
  const POINT points[] = {{2, 2}, {20, 20}, {100, 100}, {200, 150}, {60, 227}, {5, 320}, {226, 327}};
  CxImage shot;
  ASSERT_TRUE(WaitUntil([&] {
    shot = CaptureClient(program.Window());
    if (!shot.IsValid()) return false;
    for (const POINT& p : points)
      if (PixelAt(shot, p.x, p.y) != PixelAt(skin, p.x, p.y)) return false;
    return true;
  })) << "waited for the skin's pixels at the sample points";
}

TEST(MainWindowTest, PaneTextsShowInTheirPanes) {
  OrvixProgram program;
  ASSERT_NE(program.Window(), nullptr) << "waited for the main window";
  const CxImage skin = Skin();
  // "Spins: 0" and "Best: 0" from start-up, and the search status in pane 0.
  const RECT spins{9, 190, 111, 205};
  const RECT best{112, 191, 222, 204};
  const RECT status{9, 309, 152, 326};
  CxImage shot;
  EXPECT_TRUE(WaitUntil([&] {
    shot = CaptureClient(program.Window());
    return shot.IsValid() && CountDarkPixels(shot, spins) > CountDarkPixels(skin, spins) + 15 &&
           CountDarkPixels(shot, best) > CountDarkPixels(skin, best) + 15 &&
           CountDarkPixels(shot, status) > CountDarkPixels(skin, status) + 30;
  })) << "waited for text in panes 0, 2 and 3";
  SaveArtifact(shot, "main-window-expanded");
}

TEST(MainWindowTest, At144DpiTheWindowTakesTheScaledSize) {
  LogPixelsSetting dpi(144);
  ASSERT_TRUE(dpi.IsSet());
  OrvixProgram program;
  ASSERT_NE(program.Window(), nullptr) << "waited for the main window";
  RECT window{};
  ASSERT_TRUE(GetWindowRect(program.Window(), &window)) << "no rectangle for the main window";
  EXPECT_EQ(window.right - window.left, 233);
  EXPECT_EQ(window.bottom - window.top, 396);
  EXPECT_TRUE(Same(program.ControlRect(1009), RECT{8, 11, 228, 191})) << Describe(program.ControlRect(1009));
  for (const Place& b : kButtons) {
    SCOPED_TRACE(b.id);
    EXPECT_TRUE(Same(program.ControlRect(b.id), RECT{b.left, b.top, b.right, b.bottom}));
  }
}

// A block of the program's own memory: WM_DPICHANGED carries only the address
// of its suggested rectangle, which no other process can hand over itself.
class MemoryInProgram {
 public:
  MemoryInProgram(HANDLE process, const void* bytes, SIZE_T size) : process_(process) {
    address_ = VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    SIZE_T written = 0;
    if (address_ && (!WriteProcessMemory(process, address_, bytes, size, &written) || written != size)) Free();
  }
  ~MemoryInProgram() { Free(); }
  MemoryInProgram(const MemoryInProgram&) = delete;
  MemoryInProgram& operator=(const MemoryInProgram&) = delete;
  void* Address() const { return address_; }

 private:
  void Free() {
    if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    address_ = nullptr;
  }
  HANDLE process_;
  void* address_ = nullptr;
};

// The window moved to a monitor of `dpi`: the message the system sends then,
// with both axes' dpi and the rectangle it suggests.
::testing::AssertionResult SendDpiChanged(const OrvixProgram& program, int dpi, const RECT& suggested) {
  MemoryInProgram rect(program.Process(), &suggested, sizeof suggested);
  if (!rect.Address()) return ::testing::AssertionFailure() << "no memory in the program for the rectangle";
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(program.Window(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                           reinterpret_cast<LPARAM>(rect.Address()), SMTO_ABORTIFHUNG, kWaitMs, &result))
    return ::testing::AssertionFailure() << "waited " << kWaitMs << " ms for the program to take WM_DPICHANGED";
  return ::testing::AssertionSuccess();
}

// A move to a monitor of another scale lays the window out as a start there
// does (the rectangles above and of the 144 dpi test), at the suggested corner.
TEST(MainWindowTest, AMoveToAMonitorOfAnotherScaleGivesTheStartUpLayoutOfThatScale) {
  struct Case {
    DWORD startDpi;
    int newDpi;
    RECT hintDisplay;
    int windowWidth, windowHeight;  // 0: the client area has the skin's size
  } const cases[] = {
      {96, 144, RECT{8, 11, 228, 191}, 233, 396},
      {144, 96, RECT{11, 11, 217, 188}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.startDpi << " dpi to " << c.newDpi);
    LogPixelsSetting dpi(c.startDpi);
    ASSERT_TRUE(dpi.IsSet());
    OrvixProgram program;
    ASSERT_NE(program.Window(), nullptr) << "waited for the main window";
    const RECT suggested{300, 200, 300 + 351, 200 + 497};
    ASSERT_TRUE(SendDpiChanged(program, c.newDpi, suggested));

    RECT window{};
    ASSERT_TRUE(GetWindowRect(program.Window(), &window)) << "no rectangle for the main window";
    EXPECT_EQ(window.left, 300);
    EXPECT_EQ(window.top, 200);
    if (c.windowWidth) {
      EXPECT_EQ(window.right - window.left, c.windowWidth);
      EXPECT_EQ(window.bottom - window.top, c.windowHeight);
    } else {
      const RECT client = program.ClientRect();
      EXPECT_EQ(client.right, 227);
      EXPECT_EQ(client.bottom, 328);
      EXPECT_TRUE(Same(program.ControlRect(1010), RECT{152, 311, 223, 325})) << Describe(program.ControlRect(1010));
    }
    EXPECT_TRUE(Same(program.ControlRect(1009), c.hintDisplay)) << Describe(program.ControlRect(1009));
    for (const Place& b : kButtons) {
      SCOPED_TRACE(b.id);
      EXPECT_TRUE(Same(program.ControlRect(b.id), RECT{b.left, b.top, b.right, b.bottom}))
          << Describe(program.ControlRect(b.id));
    }
  }
}

}  // namespace
}  // namespace orvix::testing

namespace orvix::testing {
namespace {

TEST(MainWindowOnGameTest, HintDisplayShowsTheGameAndMarksTheNextPress) {
  GameHostProcess host("--x 250 --y 40");
  ASSERT_NE(host.Window(), nullptr) << "waited for the game host";
  OrvixProgram program;
  ASSERT_NE(program.Window(), nullptr) << "waited for the main window";
  const CxImage skin = Skin();
  constexpr std::uint32_t kMarkerRed = 0x1E1EE6;  // the arrow's body, RGB(230, 30, 30)
  // The display lies at (11, 11) and shows the skin from (11, 11): a sprite is
  // drawn where the captured pixels differ from the skin's.
  auto shows = [&](const CxImage& shot, bool wantMarker) {
    if (!shot.IsValid()) return false;
    int changed = 0;
    bool marker = false;
    for (int y = 11; y < 188; ++y)
      for (int x = 11; x < 217; ++x) {
        const std::uint32_t p = PixelAt(shot, x, y);
        if (p != PixelAt(skin, x, y)) ++changed;
        if (p == kMarkerRed) marker = true;
      }
    return changed > 500 && (!wantMarker || marker);
  };
  CxImage shot;
  ASSERT_TRUE(WaitUntil([&] { return shows(shot = CaptureClient(program.Window()), false); }))
      << "waited for the game's controls on the hint display";
  program.Command(1004);  // Show Hint
  EXPECT_TRUE(WaitUntil([&] { return shows(shot = CaptureClient(program.Window()), true); }))
      << "waited for the marker over the next press";
  SaveArtifact(shot, "main-window-hint");
}

}  // namespace
}  // namespace orvix::testing
