// The skinned controls in this process: transparent drawing, the skinned
// dialog's panes and looks, the hint display's sprites over the skin, and the
// buttons' hand pointer.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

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
  using CSkinDialog::collapseOffset_;
  using CSkinDialog::expanded_;
};

// A bitmap resource of this test program as pixels; empty when it does not load.
CxImage ResourcePicture(int id) {
  CxImage picture;
  win32::Bitmap bitmap(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id)));
  if (bitmap) (void)win32::FillFromBitmap(bitmap.Get(), picture);  // unreadable: empty, which the checks reject
  return picture;
}

// Whether `drawn` holds `face` at its top-left corner, pixel for pixel.
bool ShowsFace(const CxImage& drawn, const CxImage& face) {
  if (!drawn.IsValid() || !face.IsValid() || drawn.GetWidth() < face.GetWidth() ||
      drawn.GetHeight() < face.GetHeight())
    return false;
  for (int y = 0; y < static_cast<int>(face.GetHeight()); ++y)
    for (int x = 0; x < static_cast<int>(face.GetWidth()); ++x)
      if (PixelAt(drawn, x, y) != PixelAt(face, x, y)) return false;
  return true;
}

// What the dialog's button `id` draws for the owner-draw item state `state`
// (ODS_SELECTED: pressed, ODS_DISABLED: disabled), drawn off the screen.
CxImage DrawButton(const CSkinDialog& dialog, int id, UINT state) {
  HWND button = dialog.GetDlgItem(id);
  RECT client{};
  GetClientRect(button, &client);
  win32::WindowDc screen = win32::WindowDc::ForScreen();
  win32::MemoryDc memory(screen.Get());
  win32::Bitmap target(CreateCompatibleBitmap(screen.Get(), client.right, client.bottom));
  CxImage out;
  {
    win32::Selection selected(memory.Get(), target.Get());
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(id);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hwndItem = button;
    item.hDC = memory.Get();
    item.rcItem = client;
    SendMessageA(dialog.GetSafeHwnd(), WM_DRAWITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&item));
  }
  (void)win32::FillFromBitmap(target.Get(), out);  // unreadable: empty, which the checks reject
  return out;
}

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

// Each button draws the face of its state: normal, hover, pressed, disabled,
// for each look (AUTOPLAY and STOP, COLLAPSE and EXPAND).
TEST(SkinDialogTest, EachButtonDrawsTheFaceOfEachState) {
  SkinDialogUnderTest dialog;
  ASSERT_TRUE(dialog.Create());
  ASSERT_TRUE(BringToFront(dialog.GetSafeHwnd()));
  struct Look {
    const char* name;
    int id;
    CBitmapBtn& (CSkinDialog::*button)();
    int normal, hover, pressed, disabled;
    void (*apply)(SkinDialogUnderTest&);
  } const looks[] = {
      {"AUTOPLAY", 1003, &CSkinDialog::AutoPlayButton, 150, 151, 152, 164, [](SkinDialogUnderTest&) {}},
      {"SHOW HINT", 1004, &CSkinDialog::ShowHintButton, 147, 148, 149, 163, [](SkinDialogUnderTest&) {}},
      {"PLAY HINT", 1005, &CSkinDialog::PlayHintButton, 144, 145, 146, 162, [](SkinDialogUnderTest&) {}},
      {"COLLAPSE", 1006, &CSkinDialog::CollapseButton, 138, 139, 140, 160, [](SkinDialogUnderTest&) {}},
      {"STOP", 1003, &CSkinDialog::AutoPlayButton, 153, 154, 155, 159,
       [](SkinDialogUnderTest& d) { d.SetAutoPlayLook(true); }},
      {"EXPAND", 1006, &CSkinDialog::CollapseButton, 141, 142, 143, 161,
       [](SkinDialogUnderTest& d) { d.SetExpandLook(false); }},
  };
  // Two hint buttons with one face would hide a swap of their faces.
  for (int state = 0; state < 4; ++state) {
    const int show[] = {147, 148, 149, 163}, play[] = {144, 145, 146, 162};
    ASSERT_FALSE(ShowsFace(ResourcePicture(show[state]), ResourcePicture(play[state]))) << show[state];
  }
  for (const Look& look : looks) {
    SCOPED_TRACE(look.name);
    look.apply(dialog);
    const struct {
      const char* name;
      UINT state;
      bool hover;
      int face;
    } states[] = {{"normal", 0, false, look.normal},
                  {"hover", 0, true, look.hover},
                  {"pressed", ODS_SELECTED, false, look.pressed},
                  {"disabled", ODS_DISABLED, false, look.disabled}};
    for (const auto& s : states) {
      SCOPED_TRACE(s.name);
      CBitmapBtn& button = (dialog.*look.button)();
      if (s.hover) {
        // The pointer comes onto the button of the active window.
        SendMessageA(button.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        ASSERT_TRUE(button.IsHover());
      }
      const CxImage face = ResourcePicture(s.face);
      ASSERT_TRUE(face.IsValid()) << s.face;
      EXPECT_TRUE(ShowsFace(DrawButton(dialog, look.id, s.state), face)) << "face " << s.face;
      if (s.hover) {
        // The pointer leaves: the window under it is not the button.
        SendMessageA(button.GetSafeHwnd(), WM_KILLFOCUS, 0, 0);
        ASSERT_FALSE(button.IsHover());
        ReleaseCapture();
      }
    }
  }
}

TEST(SkinDialogTest, TheCollapsedWindowShowsTheSkinFromRow232) {
  SkinDialogUnderTest dialog;
  ASSERT_TRUE(dialog.Create());
  dialog.expanded_ = false;
  dialog.collapseOffset_ = 232;
  const CxImage skin = ResourcePicture(156);
  ASSERT_TRUE(skin.IsValid());
  RECT client{};
  GetClientRect(dialog.GetSafeHwnd(), &client);
  const int width = std::min<int>(client.right, 227);
  const int height = std::min<int>(client.bottom, 328 - 232);
  ASSERT_GT(height, 0);
  // The client area as the dialog paints it (no pane holds text), off the screen.
  win32::WindowDc screen = win32::WindowDc::ForScreen();
  win32::MemoryDc memory(screen.Get());
  win32::Bitmap target(CreateCompatibleBitmap(screen.Get(), client.right, client.bottom));
  CxImage drawn;
  {
    win32::Selection selected(memory.Get(), target.Get());
    SendMessageA(dialog.GetSafeHwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.Get()), PRF_CLIENT);
  }
  ASSERT_TRUE(win32::FillFromBitmap(target.Get(), drawn));
  auto differences = [&](const CxImage& image, int fromRow) {
    int count = 0;
    const int rows = std::min(height, static_cast<int>(skin.GetHeight()) - fromRow);
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < width; ++x)
        if (PixelAt(image, x, y) != PixelAt(skin, x, y + fromRow)) ++count;
    return count;
  };
  EXPECT_EQ(differences(drawn, 232), 0);
  EXPECT_GT(differences(drawn, 231), 0) << "a row up shows";
  EXPECT_GT(differences(drawn, 233), 0) << "a row down shows";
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
