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

// Sets the match tolerance for a series of searches and sets it back however
// the series ends (returns, exceptions): to the value it had before, or to the
// value given as `afterwards` (the locator and the reader always leave 0).
class MatchToleranceScope {
 public:
  explicit MatchToleranceScope(int tolerance) : MatchToleranceScope(tolerance, GetMatchTolerance()) {}
  MatchToleranceScope(int tolerance, int afterwards) : afterwards_(afterwards) { SetMatchTolerance(tolerance); }
  ~MatchToleranceScope() { SetMatchTolerance(afterwards_); }
  MatchToleranceScope(const MatchToleranceScope&) = delete;
  MatchToleranceScope& operator=(const MatchToleranceScope&) = delete;

  // A later series within the same scope, at another tolerance.
  void Set(int tolerance) { SetMatchTolerance(tolerance); }

 private:
  int afterwards_;
};

}  // namespace orvix
