// Captures, the window snapshot and the area searches: the operations that the
// locator and the reader call with a window and an inclusive rectangle.
#pragma once
#include "platform/Desktop.h"
#include "platform/Types.h"
#include "screen/CxImage.h"
#include "screen/TemplateSource.h"

namespace orvix {

class ScreenAccess {
 public:
  ScreenAccess(Desktop& desktop, TemplateSource& templates) : desktop_(desktop), templates_(templates) {}
  ScreenAccess(const ScreenAccess&) = delete;
  ScreenAccess& operator=(const ScreenAccess&) = delete;

  Desktop& GetDesktop() { return desktop_; }

  // Template `id`; false and an empty image when the id is absent.
  bool LoadTemplateBitmap(int id, CxImage& out);
  // Copies (left, top, right, bottom) of the window (screen coordinates for the
  // desktop window or no window); the image is created in any case; true when the copy worked.
  bool CaptureScreenArea(WindowId window, int left, int top, int right, int bottom, CxImage& out);
  // Copies the inclusive area from the window snapshot; always true.
  bool CopySnapshotArea(int left, int top, int right, int bottom, CxImage& out);
  // The desktop window reads the screen, any other window the snapshot.
  void CaptureArea(WindowId window, int left, int top, int right, int bottom, CxImage& out);
  // Replaces the snapshot with the screen under the window's outer rectangle,
  // one pixel wider and higher than the window (the rectangle taken inclusively).
  void RefreshWindowSnapshot(WindowId gameWindow);
  void ReleaseSnapshot() { snapshot_.Destroy(); }
  const CxImage& Snapshot() const { return snapshot_; }

  // As FindTemplate, with the point in the area's coordinate system.
  bool FindTemplateInArea(WindowId window, const CxImage& tmpl, Point& out, int left, int top, int right, int bottom);
  bool FindResourceTemplate(WindowId window, int id, Point& out, int left, int top, int right, int bottom);
  bool FindResourceTemplateInBitmap(const CxImage& bitmap, int id, Point& out);
  long CountColourInArea(WindowId window, Colour colour, int left, int top, int right, int bottom, int tolerance);

 private:
  Desktop& desktop_;
  TemplateSource& templates_;
  CxImage snapshot_;
};

}  // namespace orvix
