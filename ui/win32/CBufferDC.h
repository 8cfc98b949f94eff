// A paint device context that draws into an off-screen bitmap of the client
// area and copies it to the window in one block when it ends.
#pragma once
#include <windows.h>

#include "ui/framework/CPaintDC.h"

namespace orvix {

class CBufferDC : public CPaintDC {
 public:
  explicit CBufferDC(HWND window);
  ~CBufferDC() override;

  const RECT& ClientRect() const { return client_; }

 private:
  HDC screenDc_ = nullptr;
  HDC screenAttribDc_ = nullptr;
  HDC memoryDc_ = nullptr;
  HBITMAP offscreen_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  RECT client_{};
};

}  // namespace orvix
