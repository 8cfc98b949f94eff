// The About box's texts, shown the same by the Windows and the Linux box.
#pragma once

namespace orvix {

// Below the program's name and version.
inline constexpr const char* kMakerLines =
    "Made by the Corvana Orvix developers.\nQuestions, ideas and bug reports are welcome.";

inline constexpr const char* kLegalWarning =
    "Warning: this program is protected by copyright law. Copying or distributing it, in whole or in part, "
    "without permission is unlawful and may lead to civil and criminal penalties and to prosecution.";
inline constexpr const char* kTrademarkNotice =
    "Pogo is a registered trademark of Electronic Arts Inc. Yahoo! is a registered trademark of Yahoo Inc. "
    "Facebook is a registered trademark of Meta Platforms, Inc. MSN and MSN Zone are registered trademarks of "
    "Microsoft Corporation. These and any other marks named here are used for identification only; the makers "
    "of Corvana Orvix are not affiliated with any of their owners.";

}  // namespace orvix
