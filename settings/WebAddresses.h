// Every web and e-mail address the program and its support library open, in
// one place. Only these constants (and addresses built from them with our own
// fixed paths) are ever handed to the shell.
#pragma once

namespace orvix {

// The game site; its community pages are "/games/corvana?tab=...".
inline constexpr const char* kGameSiteAddress = "https://www.pogo.com";
inline constexpr const char* kGameCommunityPath = "/games/corvana";

// The maker's web site and support.
inline constexpr const char* kMakerWebAddress = "https://www.orvix.example.com";
inline constexpr const char* kMakerHomePage = "https://www.orvix.example.com/";
inline constexpr const char* kSupportPage = "https://www.orvix.example.com/contact-support.php";
inline constexpr const char* kFeatureRequestPage = "https://www.orvix.example.com/request-a-feature.php";
inline constexpr const char* kSupportEmail = "support@orvix.example.com";
// The news text that the ticker downloads once at start-up.
inline constexpr const char* kTickerTextAddress = "https://www.orvix.example.com/tickertext/ticker.txt";

// What the About box shows for its two links.
inline constexpr const char* kMakerWebAddressShown = "www.orvix.example.com";

}  // namespace orvix
