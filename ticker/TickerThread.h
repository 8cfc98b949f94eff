// The ticker thread's work: fetch, parse, create the ticker window, then scroll
// and recompose its line until no item is due any more.
#pragma once
#include <memory>

#include "ticker/TickerConfig.h"
#include "ticker/TickerPorts.h"

namespace orvix {

// What a ticker thread is given: its own copy of the configuration, and the
// error text it shares with the ticker object (which may be gone before it).
struct TickerJob {
  TickerConfig config;
  std::shared_ptr<TickerErrorText> error;
};

// Returns 0 after the ticker window has closed, 1 after any failure; a failure
// of fetching, parsing or creating the window stores its text in job.error.
int TickerThread(const TickerJob& job, TickerDownloader& downloader, TickerWindowPort& window, TickerClock& clock);

}  // namespace orvix
