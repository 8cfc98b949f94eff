// Free helpers of the locator and the click sequence on the desktop's windows.
#pragma once
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/Types.h"

namespace orvix {

int EnumerateCandidateWindows(Desktop& desktop, std::vector<WindowId>& windows);
WindowId FindDescendantByTitle(Desktop& desktop, WindowId window, const std::vector<std::string>& required,
                               const std::vector<std::string>& excluded, bool caseSensitive);
WindowId TopLevelWindowOf(Desktop& desktop, WindowId window);
Point WindowPointToScreen(Desktop& desktop, WindowId window, int x, int y);
bool IsPrimaryButtonDown(Desktop& desktop);

}  // namespace orvix
