#include "ui/win32/CBufferDC.h"

namespace orvix {

CBufferDC::CBufferDC(HWND window) : CPaintDC(window) {
  if (!m_hDC) return;
  screenDc_ = m_hDC;
  screenAttribDc_ = m_hAttribDC;
  GetClientRect(window, &client_);
  const int width = client_.right - client_.left;
  const int height = client_.bottom - client_.top;
  memoryDc_ = CreateCompatibleDC(screenDc_);
  // Compatible with the screen's context: one made from the memory context would be monochrome.
  offscreen_ = width > 0 && height > 0 ? CreateCompatibleBitmap(screenDc_, width, height) : nullptr;
  if (!memoryDc_ || !offscreen_) {
    // Nothing to buffer into: draw straight to the screen.
    if (memoryDc_) DeleteDC(memoryDc_);
    if (offscreen_) DeleteObject(offscreen_);
    memoryDc_ = nullptr;
    offscreen_ = nullptr;
    return;
  }
  previous_ = SelectObject(memoryDc_, offscreen_);
  m_hDC = memoryDc_;
  m_hAttribDC = memoryDc_;
}

CBufferDC::~CBufferDC() {
  if (!memoryDc_) return;
  BitBlt(screenDc_, client_.left, client_.top, client_.right - client_.left, client_.bottom - client_.top, memoryDc_,
         0, 0, SRCCOPY);
  SelectObject(memoryDc_, previous_);
  DeleteObject(offscreen_);
  m_hDC = screenDc_;
  m_hAttribDC = screenAttribDc_;
  DeleteDC(memoryDc_);
  // CPaintDC ends painting.
}

}  // namespace orvix
