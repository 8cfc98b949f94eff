// Stands in for MFC's CPaintDC: BeginPaint when made, EndPaint when it ends.
// Drawing goes to the output handle, which a derived class may redirect
// (CBufferDC sends it to an off-screen bitmap).
#pragma once
#include <windows.h>

namespace orvix {

class CPaintDC {
 public:
  explicit CPaintDC(HWND window);
  virtual ~CPaintDC();
  CPaintDC(const CPaintDC&) = delete;
  CPaintDC& operator=(const CPaintDC&) = delete;

  // Where drawing goes now; null when painting could not begin.
  HDC GetSafeHdc() const { return m_hDC; }
  HDC GetAttributeHdc() const { return m_hAttribDC; }
  HWND Window() const { return window_; }
  const PAINTSTRUCT& PaintStruct() const { return paint_; }

  int DrawText(const char* text, RECT& rect, UINT format) const;
  bool TextOut(int x, int y, const char* text) const;

 protected:
  HDC m_hDC = nullptr;        // output
  HDC m_hAttribDC = nullptr;  // attributes (text metrics, mapping)

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC paintDc_ = nullptr;
};

}  // namespace orvix
