// The default zoom a browser profile stores: what Ctrl+0 returns a page to.
#pragma once

namespace orvix {

// The browser engines whose stored default zoom the desktops can read.
enum class BrowserEngine { Chromium, Firefox };

struct StoredDefaultZoom {
  enum class Kind {
    Unset,    // nothing stored: 100 %
    Set,      // `factor`
    Unknown,  // stored, but it could not be read
  };
  Kind kind = Kind::Unset;
  double factor = 1.0;
};

}  // namespace orvix
