// The failure texts the ticker thread stores; none is ever shown to the user.
#pragma once

namespace orvix {

inline constexpr const char* kTickerDownloadFailed = "Failed to download ticker file";
inline constexpr const char* kTickerOpenFailed = "Failed to open ticker file";
inline constexpr const char* kTickerFileEmpty = "Ticker file is empty";
inline constexpr const char* kTickerNoPlaceholder = "Wrong resource ID or window handle";
inline constexpr const char* kTickerNoPlaceholderRect = "Failed to get size of the status bar";
inline constexpr const char* kTickerWindowFailed = "Failed to create ticker window";

}  // namespace orvix
