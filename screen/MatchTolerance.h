// The process-wide match tolerance: the largest allowed difference per colour
// channel in template searches. 0 at start; callers raise it for a series of
// searches and set it back to 0 afterwards.
#pragma once

namespace orvix {

int GetMatchTolerance();
void SetMatchTolerance(int tolerance);

}  // namespace orvix
