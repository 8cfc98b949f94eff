// The ticker window on Windows: class "MyStatusBarClass", a child of the main
// window over its placeholder control, owned by the ticker thread with its two
// timers and that thread's message loop.
#pragma once
#include <windows.h>

#include "ticker/TickerPorts.h"

namespace orvix::win32 {

inline constexpr const char* kTickerWindowClass = "MyStatusBarClass";
inline constexpr UINT_PTR kTickerScrollTimer = 1;  // every 150 ms: repaint, one character on
inline constexpr UINT_PTR kTickerComposeTimer = 2;  // every second: recompose
inline constexpr UINT kTickerScrollMs = 150;
inline constexpr UINT kTickerComposeMs = 1000;

class Win32TickerWindow : public TickerWindowPort {
 public:
  Win32TickerWindow() = default;
  // A window still there after a failure goes with this object.
  ~Win32TickerWindow() override;
  Win32TickerWindow(const Win32TickerWindow&) = delete;
  Win32TickerWindow& operator=(const Win32TickerWindow&) = delete;

  bool FindPlaceholder(const TickerConfig& config) override;
  [[nodiscard]] bool ReadPlaceholderRect(const TickerConfig& config, WindowRect& rect) override;
  [[nodiscard]] bool Create(const TickerConfig& config, const WindowRect& rect) override;
  void Show() override;
  [[nodiscard]] bool StartTimers() override;
  void StopTimers() override;
  TickerEvent NextEvent() override;
  void Invalidate() override;
  void Paint(const std::string& line, std::size_t& scroll, Colour textColour) override;
  void Destroy() override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  HWND window_ = nullptr;
};

}  // namespace orvix::win32
