// What the ticker thread needs of the system, as small interfaces: fetching the
// ticker text, the clock, and the ticker window with its timers and messages.
// The Windows versions are in ticker/win32/; tests give their own.
#pragma once
#include <cstddef>
#include <ctime>
#include <string>

#include "platform/Types.h"
#include "ticker/TickerConfig.h"

namespace orvix {

enum class FetchResult {
  Fetched,
  DownloadFailed,  // nothing came from the address
  OpenFailed,      // something came, but its copy could not be read
};

class TickerDownloader {
 public:
  virtual ~TickerDownloader() = default;
  // Fetches a fresh copy of `address` (never a cached one) into `text`.
  virtual FetchResult Fetch(const std::string& address, std::string& text) = 0;
};

class TickerClock {
 public:
  virtual ~TickerClock() = default;
  virtual std::time_t Now() = 0;
};

class SystemTickerClock : public TickerClock {
 public:
  std::time_t Now() override { return std::time(nullptr); }
};

// What the ticker thread's message loop receives.
enum class TickerEvent {
  Quit,          // the ticker window is gone; leave the loop
  ScrollTimer,   // timer 1, every 150 ms
  ComposeTimer,  // timer 2, every second
  Paint,         // the ticker window needs painting
  Other,         // anything else, already dispatched
};

// The ticker window, created by and belonging to the ticker thread.
class TickerWindowPort {
 public:
  virtual ~TickerWindowPort() = default;
  // Whether the parent window has the placeholder control.
  virtual bool FindPlaceholder(const TickerConfig& config) = 0;
  // The placeholder's rectangle in the parent's client coordinates.
  [[nodiscard]] virtual bool ReadPlaceholderRect(const TickerConfig& config, WindowRect& rect) = 0;
  // A hidden child window of the parent over `rect`, filled with the background colour.
  [[nodiscard]] virtual bool Create(const TickerConfig& config, const WindowRect& rect) = 0;
  virtual void Show() = 0;
  // Timer 1 (150 ms) and timer 2 (1000 ms); false when either cannot be set.
  [[nodiscard]] virtual bool StartTimers() = 0;
  virtual void StopTimers() = 0;
  virtual TickerEvent NextEvent() = 0;
  // Asks for a paint with the background erased.
  virtual void Invalidate() = 0;
  // Paints `line` as NextTickerView shows it, moving `scroll`.
  virtual void Paint(const std::string& line, std::size_t& scroll, Colour textColour) = 0;
  // Destroys the ticker window; a Quit event follows.
  virtual void Destroy() = 0;
};

}  // namespace orvix
