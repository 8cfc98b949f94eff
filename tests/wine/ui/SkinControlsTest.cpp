// The skinned controls in this process: transparent drawing, the skinned
// dialog's panes and looks, the hint display's sprites over the skin, and the
// buttons' hand pointer.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/GdiHandles.h"
#include "platform/win32/GdiImage.h"
#include "ui/win32/CSkinDialog.h"
#include "ui/win32/CTransBmp.h"
#include "ui/win32/HandCursor.h"
#include "ui/win32/OrvixDisplay.h"
#include "tests/support/win32/OrvixProgram.h"
#include "tests/support/win32/WaitFor.h"

namespace orvix::testing {
namespace {

// Draws `sprite` over a plain blue block and reads the block back.
CxImage DrawOverBlue(const CTransBmp& sprite, int width, int height) {
  win32::WindowDc screen = win32::WindowDc::ForScreen();
  win32::MemoryDc memory(screen.Get());
  win32::Bitmap target(CreateCompatibleBitmap(screen.Get(), width, height));
  CxImage out;
  {
    win32::Selection selected(memory.Get(), target.Get());
    win32::Brush blue(CreateSolidBrush(RGB(0, 0, 255)));
    RECT all{0, 0, width, height};
    FillRect(memory.Get(), &all, blue.Get());
    sprite.DrawTransparent(memory.Get(), 0, 0);
  }
  (void)win32::FillFromBitmap(target.Get(), out);  // unreadable: empty, which the checks reject
  return out;
}

TEST(TransBmpTest, WhitePixelsShowTheBackgroundAndAlmostWhiteOnesAreDrawn) {
  CxImage picture;
  picture.Create(4, 1, 24);
  const std::uint32_t pixels[4] = {0xFFFFFF, 0xFEFFFF, 0x0000FF, 0xFFFFFF};
  for (int x = 0; x < 4; ++x) {
    std::uint8_t* p = picture.Row(0) + 3 * x;
    p[0] = static_cast<std::uint8_t>(pixels[x] >> 16);
    p[1] = static_cast<std::uint8_t>(pixels[x] >> 8);
    p[2] = static_cast<std::uint8_t>(pixels[x]);
  }
  CTransBmp sprite;
  sprite.Attach(win32::MakeBitmap(picture));
  EXPECT_EQ(sprite.GetSize().cx, 4);
  EXPECT_EQ(sprite.GetSize().cy, 1);
  const CxImage out = DrawOverBlue(sprite, 4, 1);
  ASSERT_TRUE(out.IsValid());
  const std::uint32_t blue = 0xFF0000;
  const std::uint32_t expected[4] = {blue, 0xFEFFFF, 0x0000FF, blue};
  for (int x = 0; x < 4; ++x) {
    SCOPED_TRACE(x);
    EXPECT_EQ(PixelAt(out, x, 0), expected[x]);
  }
}

TEST(TransBmpTest, MarkerSpriteKeepsTheBackgroundAroundTheArrow) {
  CTransBmp marker;
  ASSERT_TRUE(marker.LoadBitmap(158));
  EXPECT_EQ(marker.GetSize().cx, 23);
  EXPECT_EQ(marker.GetSize().cy, 23);
  const CxImage out = DrawOverBlue(marker, 23, 23);
  EXPECT_EQ(PixelAt(out, 0, 0), 0xFF0000u) << "white corner shows the background";
  EXPECT_EQ(PixelAt(out, 22, 0), 0xFF0000u);
  EXPECT_EQ(PixelAt(out, 11, 5) & 0xFF, 0xE6u) << "the arrow's red shaft is drawn";
}

TEST(TransBmpTest, EmptyBitmapDrawsNothing) {
  CTransBmp empty;
  EXPECT_EQ(empty.GetSize().cx, 0);
  EXPECT_EQ(empty.CreateMask(nullptr), nullptr);
  const CxImage out = DrawOverBlue(empty, 2, 2);
  EXPECT_EQ(PixelAt(out, 1, 1), 0xFF0000u);
}

// The main window's template with its skin, as a modeless dialog of this process.
class SkinDialogUnderTest : public CSkinDialog {
 public:
  SkinDialogUnderTest() : CSkinDialog(102, 156) {}
  using CSkinDialog::expanded_;
};

TEST(SkinDialogTest, PaneTextBoundsAndStoredTexts) {
  SkinDialogUnderTest dialog;
  ASSERT_TRUE(dialog.Create());
  EXPECT_FALSE(dialog.SetPaneText(5, "Playing...", true));
  EXPECT_TRUE(dialog.SetPaneText(0, "Playing...", false));
  EXPECT_EQ(dialog.PaneText(0), "Playing...");
  EXPECT_TRUE(dialog.SetPaneText(4, nullptr, true));
  EXPECT_EQ(dialog.PaneText(4), "");
}

TEST(SkinDialogTest, AutoPlayLookSwitchesTheHintButtons) {
  SkinDialogUnderTest dialog;
  ASSERT_TRUE(dialog.Create());
  HWND showHint = dialog.GetDlgItem(1004);
  HWND playHint = dialog.GetDlgItem(1005);
  dialog.SetAutoPlayLook(true);
  EXPECT_FALSE(IsWindowEnabled(showHint));
  EXPECT_FALSE(IsWindowEnabled(playHint));
  dialog.SetAutoPlayLook(false);
  EXPECT_TRUE(IsWindowEnabled(showHint));
  EXPECT_TRUE(IsWindowEnabled(playHint));
  dialog.expanded_ = false;  // collapsed: Show Hint stays disabled
  dialog.SetAutoPlayLook(true);
  dialog.SetAutoPlayLook(false);
  EXPECT_FALSE(IsWindowEnabled(showHint));
  EXPECT_TRUE(IsWindowEnabled(playHint));
}

TEST(SkinDialogTest, ButtonsAreOwnerDrawnWithoutTabStopAndHaveAHandPointer) {
  SkinDialogUnderTest dialog;
  ASSERT_TRUE(dialog.Create());
  for (int id : {1003, 1004, 1005, 1006}) {
    SCOPED_TRACE(id);
    const LONG_PTR style = GetWindowLongPtrA(dialog.GetDlgItem(id), GWL_STYLE);
    EXPECT_EQ(style & BS_TYPEMASK, BS_OWNERDRAW);
    EXPECT_EQ(style & WS_TABSTOP, 0);
  }
  EXPECT_NE(dialog.AutoPlayButton().HandCursor(), nullptr);
  bool owned = false;
  HCURSOR hand = LoadHandCursor(owned);
  EXPECT_NE(hand, nullptr);
  if (owned) DestroyCursor(hand);
}

TEST(HintDisplayTest, PlaySpriteIsDrawnOverTheSkinWithItsWhiteLeftTransparent) {
  SkinDialogUnderTest dialog;
  ASSERT_TRUE(dialog.Create());
  OrvixDisplay display;
  ASSERT_TRUE(display.SubclassDlgItem(1009, dialog.GetSafeHwnd()));
  display.SetState("XXX1X");
  CxImage skin;
  win32::Bitmap skinBitmap(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(156)));
  ASSERT_TRUE(win32::FillFromBitmap(skinBitmap.Get(), skin));
  CTransBmp play;
  ASSERT_TRUE(play.LoadBitmap(195));
  CxImage playPicture;
  ASSERT_TRUE(win32::FillFromBitmap(play.GetSafeHandle(), playPicture));
  // PLAY at sprite point (60, 72): its white corner shows the skin from (11, 11)
  // on; its face shows its own pixel.
  POINT at{0, 0};  // the display's place in the dialog's client area
  MapWindowPoints(display.GetSafeHwnd(), dialog.GetSafeHwnd(), &at, 1);
  CxImage shot;
  EXPECT_TRUE(WaitUntil([&] {
    shot = CaptureClient(dialog.GetSafeHwnd());
    return shot.IsValid() && PixelAt(shot, at.x + 60, at.y + 72) == PixelAt(skin, 11 + 60, 11 + 72) &&
           PixelAt(shot, at.x + 60 + 42, at.y + 72 + 20) == PixelAt(playPicture, 42, 20) &&
           PixelAt(shot, at.x + 5, at.y + 5) == PixelAt(skin, 16, 16);
  })) << "waited for the PLAY sprite over the skin";
  EXPECT_EQ(PixelAt(playPicture, 0, 0), 0xFFFFFFu) << "the sprite's corner is white";
}

}  // namespace
}  // namespace orvix::testing
