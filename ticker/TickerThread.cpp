#include "ticker/TickerThread.h"

#include <limits>
#include <vector>

#include "ticker/TickerErrors.h"
#include "ticker/TickerText.h"

namespace orvix {

namespace {

int Fail(const TickerJob& job, const char* text) {
  if (job.error) job.error->Set(text);
  return 1;
}

}  // namespace

int TickerThread(const TickerJob& job, TickerDownloader& downloader, TickerWindowPort& window, TickerClock& clock) {
  const TickerConfig& config = job.config;

  std::string text;
  switch (downloader.Fetch(config.address, text)) {
    case FetchResult::Fetched:
      break;
    case FetchResult::DownloadFailed:
      return Fail(job, kTickerDownloadFailed);
    case FetchResult::OpenFailed:
      return Fail(job, kTickerOpenFailed);
  }
  // The ticker text ends at the first NUL.
  if (const auto nul = text.find('\0'); nul != std::string::npos) text.resize(nul);

  std::vector<TickerItem> items;
  ParseTickerText(text, items);
  if (items.empty()) return Fail(job, kTickerFileEmpty);

  if (!window.FindPlaceholder(config)) return Fail(job, kTickerNoPlaceholder);
  WindowRect rect;
  if (!window.ReadPlaceholderRect(config, rect)) return Fail(job, kTickerNoPlaceholderRect);
  if (!window.Create(config, rect)) return Fail(job, kTickerWindowFailed);

  // Durations count from here: the creation's composition and the first tick's both use 0.
  int seconds = 0;
  std::string line;
  ComposeTickerText(items, config.keywords, seconds, clock.Now(), line);
  // A window hidden now stays hidden; it goes at the first empty composition.
  if (!line.empty()) window.Show();

  if (!window.StartTimers()) {
    window.StopTimers();
    window.Destroy();
    return 1;
  }

  std::size_t scroll = 0;
  for (bool running = true; running;) {
    switch (window.NextEvent()) {
      case TickerEvent::Quit:
        running = false;
        break;
      case TickerEvent::ScrollTimer:
        window.Invalidate();
        break;
      case TickerEvent::ComposeTimer:
        line.clear();
        ComposeTickerText(items, config.keywords, seconds, clock.Now(), line);
        if (line.empty()) window.Destroy();
        if (seconds < std::numeric_limits<int>::max()) ++seconds;
        break;
      case TickerEvent::Paint:
        window.Paint(line, scroll, config.textColour);
        break;
      case TickerEvent::Other:
        break;
    }
  }
  window.StopTimers();
  return 0;
}

}  // namespace orvix
