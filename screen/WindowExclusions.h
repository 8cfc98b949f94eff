// Top-level windows that are never taken for the game's browser window: shell,
// desktop, tool and helper windows of other programs, by class name.
#pragma once
#include <array>
#include <string>

namespace orvix {

// Texts that exclude a window when its class name contains one of them (with
// case), tested in this order.
extern const std::array<const char*, 40> kExcludedClassTexts;

// A title containing this text (with case) excludes its window.
constexpr const char* kExcludedTitleText = "Microsoft Store";

// The smallest candidate is one pixel more than these in each direction.
constexpr int kMaxExcludedWidth = 450;
constexpr int kMaxExcludedHeight = 400;

bool IsExcludedWindowClass(const std::string& className);

}  // namespace orvix
