#include "ui/framework/CPaintDC.h"

#include <cstring>

namespace orvix {

CPaintDC::CPaintDC(HWND window) : window_(window) {
  paintDc_ = window ? BeginPaint(window, &paint_) : nullptr;
  m_hDC = paintDc_;
  m_hAttribDC = paintDc_;
}

CPaintDC::~CPaintDC() {
  if (paintDc_) EndPaint(window_, &paint_);
}

int CPaintDC::DrawText(const char* text, RECT& rect, UINT format) const {
  return m_hDC && text ? ::DrawTextA(m_hDC, text, -1, &rect, format) : 0;
}

bool CPaintDC::TextOut(int x, int y, const char* text) const {
  return m_hDC && text && ::TextOutA(m_hDC, x, y, text, static_cast<int>(std::strlen(text)));
}

}  // namespace orvix
