// What the main window tells the news ticker, and the one place where the ticker
// thread leaves its failure text for others to read.
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace orvix {

struct TickerConfig {
  WindowId parent = 0;     // the main window
  int placeholderId = 0;   // its hidden control whose rectangle the ticker window takes
  std::string address;     // URL of the ticker text
  std::vector<std::string> keywords;  // categories that show
  Colour textColour = 0;
  Colour backgroundColour = 0;
};

// Written by the ticker thread, read by anyone: guarded, because the thread
// may still be running when the text is read.
class TickerErrorText {
 public:
  void Set(std::string text) {
    std::lock_guard<std::mutex> lock(mutex_);
    text_ = std::move(text);
  }
  std::string Get() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return text_;
  }

 private:
  mutable std::mutex mutex_;
  std::string text_;
};

}  // namespace orvix
