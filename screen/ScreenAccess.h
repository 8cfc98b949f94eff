// Captures, the window snapshot and the area searches: the operations that the
// locator and the reader call with a window and an inclusive rectangle.
#pragma once
#include "platform/Desktop.h"
#include "platform/Types.h"
#include "screen/CachedTemplates.h"
#include "screen/image/CxImage.h"
#include "screen/image/TemplateSource.h"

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
  // Copies the inclusive area (window coordinates) from the window snapshot;
  // pixels outside what the snapshot holds are black. Always true.
  bool CopySnapshotArea(int left, int top, int right, int bottom, CxImage& out);
  // The desktop window reads the screen, any other window the snapshot.
  void CaptureArea(WindowId window, int left, int top, int right, int bottom, CxImage& out);
  // Replaces the snapshot with the screen under the window's outer rectangle,
  // one pixel wider and higher than the window (the rectangle taken inclusively).
  // False when the window has no rectangle or the capture failed; the snapshot
  // is then empty, so that nothing is read from a picture that was never taken.
  [[nodiscard]] bool RefreshWindowSnapshot(WindowId gameWindow);
  // The same, but takes only `readable` (window coordinates) clipped to that
  // rectangle: the capture costs what the cycle can read, and reads keep their
  // window coordinates. With whole-window snapshots set, the whole rectangle.
  [[nodiscard]] bool RefreshWindowSnapshot(WindowId gameWindow, const PixelArea& readable);
  void ReleaseSnapshot();
  // The snapshot's pixels; its pixel (0, 0) is SnapshotArea()'s top-left corner.
  const CxImage& Snapshot() const { return snapshot_; }
  // The part of the window the snapshot holds, inclusive, in window coordinates.
  const PixelArea& SnapshotArea() const { return snapshotArea_; }
  // For a person looking at the picture (and for comparisons): every refresh takes the whole window.
  void SetWholeWindowSnapshots(bool whole) { wholeWindow_ = whole; }

  // A read of a part of the window that the snapshot did not take would see
  // black instead of the game. The extent is computed so that this cannot
  // happen; these record it if it ever does, and the tests hold them to none.
  long MissedReads() const { return missedReads_; }
  const PixelArea& LastMissedRead() const { return lastMissedRead_; }

  // As FindTemplate, with the point in the area's coordinate system.
  bool FindTemplateInArea(WindowId window, const CxImage& tmpl, Point& out, int left, int top, int right, int bottom);
  bool FindResourceTemplate(WindowId window, int id, Point& out, int left, int top, int right, int bottom);
  bool FindResourceTemplateInBitmap(const CxImage& bitmap, int id, Point& out);
  long CountColourInArea(WindowId window, Colour colour, int left, int top, int right, int bottom, int tolerance);

 private:
  Desktop& desktop_;
  CachedTemplates templates_;
  CxImage snapshot_;
  bool wholeWindow_ = false;
  bool haveSnapshotArea_ = false;
  PixelArea windowArea_;    // (0, 0, width, height) of the window at the last refresh
  PixelArea snapshotArea_;  // the part of windowArea_ in snapshot_
  long missedReads_ = 0;
  PixelArea lastMissedRead_;
};

}  // namespace orvix
