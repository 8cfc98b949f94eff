#include "ticker/StatusBarTicker.h"

#include <utility>

namespace orvix {

StatusBarTicker::StatusBarTicker() : error_(std::make_shared<TickerErrorText>()) {}

StatusBarTicker::~StatusBarTicker() = default;

void StatusBarTicker::Configure(WindowId parent, int placeholderId, std::string address,
                                std::vector<std::string> keywords, Colour textColour, Colour backgroundColour) {
  config_.parent = parent;
  config_.placeholderId = placeholderId;
  config_.address = std::move(address);
  config_.keywords = std::move(keywords);
  config_.textColour = textColour;
  config_.backgroundColour = backgroundColour;
  // A fresh error text: a thread of an earlier configuration keeps writing into its own.
  error_ = std::make_shared<TickerErrorText>();
}

std::string StatusBarTicker::ErrorText() const { return error_->Get(); }

TickerJob StatusBarTicker::MakeJob() const { return TickerJob{config_, error_}; }

StatusBarTicker& ProgramTicker() {
  // Never destroyed: a ticker thread may outlive static destruction at exit.
  static StatusBarTicker* const ticker = new StatusBarTicker();
  return *ticker;
}

}  // namespace orvix
