// The process-wide match tolerance: the largest allowed difference per colour
// channel in template searches. 0 at start; callers raise it for a series of
// searches and set it back to 0 afterwards.
#pragma once

namespace orvix {

// What the locator allows its primary and its fallback anchor templates.
constexpr int kPrimaryAnchorTolerance = 35;
constexpr int kFallbackAnchorTolerance = 25;

int GetMatchTolerance();
void SetMatchTolerance(int tolerance);

}  // namespace orvix
