#!/usr/bin/env bash
# The layer check on two tiny trees: one that keeps its table passes, and one
# with a single upward include fails and names that line and the rule.
set -uo pipefail
checker="$(cd "$(dirname "$0")/../.." && pwd)/tools/check-layers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$tree/tools" "$tree/platform/win32" "$tree/screen/image" "$tree/play" "$tree/tests"
cat > "$tree/tools/layers.txt" <<'TABLE'
# a comment, and a blank line

platform:
platform/win32: platform screen/image
screen/image: platform
screen: screen/image platform
play: screen screen/image platform
tests: play screen screen/image platform platform/win32
TABLE
printf '#pragma once\n#include <string>\n' > "$tree/platform/Types.h"
printf '#include "platform/Types.h"\n' > "$tree/screen/image/CxImage.h"
printf '#include "screen/image/CxImage.h"\n#include "platform/Types.h"\n' > "$tree/platform/win32/GdiImage.h"
printf '#include "screen/Locator.h"\n\n#include "Beside.h"\n#include "orvix_version.h"\n' > "$tree/screen/Locator.cpp"
printf '#pragma once\n#include "screen/image/CxImage.h"\n' > "$tree/screen/Locator.h"
printf '#pragma once\n' > "$tree/screen/Beside.h"
printf '#include "screen/Locator.h"\n#  include   "platform/Types.h"\n' > "$tree/play/Reader.cpp"
printf '#include "play/Reader.h"\n#include "platform/win32/GdiImage.h"\n' > "$tree/tests/ReaderTest.cpp"

out=$(bash "$checker" "$tree" 2>&1); status=$?
[ $status -eq 0 ] || fail "a tree that keeps its table was refused (status $status): $out"

# One include that runs back up: the image layer reaching into play/.
printf '#include "platform/Types.h"\n// the picture of a reader\n#include "play/Reader.h"\n' > "$tree/screen/image/CxImage.h"
out=$(bash "$checker" "$tree" 2>&1); status=$?
[ $status -eq 1 ] || fail "an upward include was not refused (status $status): $out"
echo "$out" | grep -qF 'screen/image/CxImage.h:3: #include "play/Reader.h": screen/image may not include play' ||
  fail "the refusal does not name the line and the rule: $out"
[ "$(echo "$out" | grep -c '#include')" -eq 1 ] || fail "other lines were refused too: $out"

[ $failures -eq 0 ] && echo "layer check test passed"
[ $failures -eq 0 ]
