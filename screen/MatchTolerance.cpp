#include "screen/MatchTolerance.h"

namespace orvix {

namespace {
int g_matchTolerance = 0;
}

int GetMatchTolerance() { return g_matchTolerance; }
void SetMatchTolerance(int tolerance) { g_matchTolerance = tolerance; }

}  // namespace orvix
