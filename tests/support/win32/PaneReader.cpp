#include "tests/support/win32/PaneReader.h"

#include <cstdio>

#include "platform/win32/GdiHandles.h"
#include "platform/win32/GdiImage.h"
#include "tests/support/win32/OrvixProgram.h"
#include "ui/SkinLayout.h"

namespace orvix::testing {

namespace {

constexpr int kSkinBitmapId = 156;

CxImage CaptureArea(int left, int top, int right, int bottom) {
  CxImage image;
  HBITMAP bitmap = nullptr;
  const bool captured = win32::CaptureScreenBitmap(nullptr, left, top, right, bottom, bitmap);
  win32::Bitmap owned(bitmap);
  // A failed capture or read leaves the image empty, which every check of it rejects.
  if (captured && owned) (void)win32::FillFromBitmap(owned.Get(), image);
  return image;
}

// The skin with `text` drawn into the pane, as the main window paints it.
CxImage RenderPane(unsigned pane, const std::string& text) {
  CxImage image;
  win32::WindowDc screen = win32::WindowDc::ForScreen();
  win32::MemoryDc canvas(screen.Get());
  win32::MemoryDc skinDc(screen.Get());
  win32::Bitmap target(CreateCompatibleBitmap(screen.Get(), kSkinWidth, kSkinHeight));
  win32::Bitmap skin(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kSkinBitmapId)));
  win32::Font font(CreateFontA(-MulDiv(10, 96, 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                               PROOF_QUALITY, 0, "Arial"));
  if (!canvas || !skinDc || !target || !skin || !font) return image;
  {
    win32::Selection onCanvas(canvas.Get(), target.Get());
    win32::Selection skinSelected(skinDc.Get(), skin.Get());
    BitBlt(canvas.Get(), 0, 0, kSkinWidth, kSkinHeight, skinDc.Get(), 0, 0, SRCCOPY);
    win32::Selection fontSelected(canvas.Get(), font.Get());
    SetBkMode(canvas.Get(), TRANSPARENT);
    SetTextColor(canvas.Get(), RGB(0, 0, 0));
    const WindowRect p = PaneRectangles(kSkinWidth, kSkinHeight)[pane];
    RECT r{p.left, p.top, p.right, p.bottom};
    DrawTextA(canvas.Get(), text.c_str(), -1, &r, DT_SINGLELINE);
  }
  (void)win32::FillFromBitmap(target.Get(), image);  // unreadable: empty, and no pane matches it
  return image;
}

}  // namespace

CxImage CaptureClientAsShown(HWND window) {
  RECT client{};
  if (!GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) return {};
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  return CaptureArea(origin.x, origin.y, origin.x + client.right - 1, origin.y + client.bottom - 1);
}

CxImage CaptureScreen() {
  return CaptureArea(0, 0, GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
}

bool PaneShows(const CxImage& client, unsigned pane, const std::string& text) {
  if (pane >= kPaneCount || !client.IsValid() || static_cast<int>(client.GetWidth()) < kSkinWidth ||
      static_cast<int>(client.GetHeight()) < kSkinHeight)
    return false;
  const CxImage expected = RenderPane(pane, text);
  if (!expected.IsValid()) return false;
  const WindowRect p = PaneRectangles(kSkinWidth, kSkinHeight)[pane];
  for (int y = p.top; y < p.bottom; ++y)
    for (int x = p.left; x < p.right; ++x)
      if (PixelAt(client, x, y) != PixelAt(expected, x, y)) return false;
  return true;
}

std::optional<int> ReadPaneNumber(const CxImage& client, unsigned pane, const char* format, int maxValue) {
  char text[64];
  for (int n = 0; n <= maxValue; ++n) {
    std::snprintf(text, sizeof text, format, n);
    if (PaneShows(client, pane, text)) return n;
  }
  return std::nullopt;
}

}  // namespace orvix::testing
