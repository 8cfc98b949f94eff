// The news ticker: a line of due news items scrolling in a small window over
// the main window's status line, fed by a text downloaded once at start-up.
//
// How the main window starts it, in its initialization (WM_INITDIALOG or
// WM_CREATE), after its controls are laid out and unless Ctrl is down:
//
//   if (GetAsyncKeyState(VK_CONTROL) == 0) {
//     StatusBarTicker& ticker = ProgramTicker();
//     ticker.Configure(reinterpret_cast<WindowId>(mainWindow), IDC_TICKER_PLACEHOLDER,
//                      TickerTextAddress(), DefaultTickerKeywords(),
//                      kTickerTextColour, kTickerBackgroundColour);
//     ticker.Start();
//   }
//
// The parent may be any window that has a child control with the placeholder
// id (a hidden static, say); the ticker window takes that control's rectangle
// as it is when the thread gets to it, so move the placeholder first. The
// parent's thread must keep pumping messages (a dialog or message loop does).
// Nothing needs stopping at the end: the ticker window goes with its parent,
// and its thread then ends by itself.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "ticker/TickerConfig.h"
#include "ticker/TickerThread.h"
// For the main window: IDC_TICKER_PLACEHOLDER in res/resource.h, the defaults in ticker/TickerDefaults.h.

namespace orvix {

class StatusBarTicker {
 public:
  StatusBarTicker();
  virtual ~StatusBarTicker();
  StatusBarTicker(const StatusBarTicker&) = delete;
  StatusBarTicker& operator=(const StatusBarTicker&) = delete;

  // Stores the configuration and empties the error text.
  void Configure(WindowId parent, int placeholderId, std::string address, std::vector<std::string> keywords,
                 Colour textColour, Colour backgroundColour);
  // Starts the ticker thread on a copy of the configuration; nobody waits for it.
  // False when no thread could be started. (Windows only: ticker/win32/.)
  [[nodiscard]] bool Start();

  // Empty, or the text of the last started thread's failure.
  std::string ErrorText() const;
  const TickerConfig& Config() const { return config_; }
  // What Start hands to the thread: a copy of the configuration and the shared error text.
  TickerJob MakeJob() const;

 private:
  TickerConfig config_;
  std::shared_ptr<TickerErrorText> error_;
};

// The program's one ticker.
StatusBarTicker& ProgramTicker();

}  // namespace orvix
