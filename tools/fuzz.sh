#!/usr/bin/env bash
# Fuzzes the readers of outside input with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, one target at a time (tests/fuzz/*Fuzz.cpp): the
# ticker text, .bmp files such as the user's template files, the SQLite file of
# Firefox's content prefs, Chromium's JSON preferences, Firefox's prefs files,
# profiles.ini and the version files, the zoom lists and browser scales, the
# /proc lists, and our own files (Tessor.ini, the portal's restore token).
#   tools/fuzz.sh short [TARGET...]        a quick pass of each over its kept corpus (part of the tests)
#   tools/fuzz.sh long [N|Ss] [TARGET...]  N runs of each (default 1000000), or S seconds of each
#                                          ("600s"); new finds are merged into the kept corpora,
#                                          tests/fuzz/corpus/<target>, only where they add coverage
# Without TARGET names, every target. A crash, a hang (10 s on one input) or a
# leak stops the script; the input that did it is left in build/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-short}
[ $# -gt 0 ] && shift
budget=1000000
if [ "$mode" = long ] && [[ ${1:-} =~ ^[0-9]+s?$ ]]; then
  budget=$1
  shift
fi
wanted=("$@")
out=build/fuzz
mkdir -p "$out"

case "$mode" in
  short|long) ;;
  *) echo "usage: $0 short [TARGET...] | long [RUNS | SECONDSs] [TARGET...]" >&2; exit 2 ;;
esac
if [[ $budget == *s ]]; then
  limit=(-max_total_time="${budget%s}")
else
  limit=(-runs="$budget")
fi

known=()

# New finds go to a scratch directory first, never straight into the tree.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# fuzz_target NAME [-flag=value...] SOURCES...: builds build/fuzz/NAME-fuzz when
# a source is newer, then runs it. Flags of its own for libFuzzer (a larger
# -max_len for files of several pages) come before the sources; -runs=N sets
# the short pass's runs for a target that is slow on each input; -pkg=NAME
# builds it with a library that pkg-config knows.
fuzz_target() {
  local name=$1; shift
  local flags=(-max_len=4096 -timeout=10) shortRuns=20000 packages=()
  while [[ ${1:-} == -* ]]; do
    case $1 in
      -runs=*) shortRuns=${1#-runs=} ;;
      -pkg=*) packages+=("${1#-pkg=}") ;;
      *) flags+=("$1") ;;
    esac
    shift
  done
  local sources="$*"
  known+=("$name")
  if [ ${#wanted[@]} -gt 0 ] && [[ " ${wanted[*]} " != *" $name "* ]]; then return 0; fi
  local binary=$out/$name-fuzz corpus=tests/fuzz/corpus/$name found=$scratch/$name
  mkdir -p "$found" "$corpus"
  if [ ! -x "$binary" ] || [ -n "$(find $sources tests/fuzz/FuzzInput.h -newer "$binary" 2>/dev/null)" ]; then
    # shellcheck disable=SC2046
    clang++ -std=c++20 -O1 -g -I. -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
      $sources -o "$binary" $([ ${#packages[@]} -eq 0 ] || pkg-config --cflags --libs "${packages[@]}")
  fi
  echo "-- $name"
  flags+=(-artifact_prefix="$out/$name-")
  if [ "$mode" = short ]; then
    "$binary" -runs="$shortRuns" -seed=1 "${flags[@]}" "$found" "$corpus" 2>&1 | grep -E "INITED|DONE|Done|ERROR|SUMMARY"
  else
    "$binary" "${limit[@]}" "${flags[@]}" "$found" "$corpus" 2>&1 | grep -E "INITED|DONE|Done|ERROR|SUMMARY"
    # Keep only what adds coverage: a new edge, not a new count of a known
    # one, so that the kept corpora stay small.
    "$binary" -merge=1 -use_counters=0 "${flags[@]}" "$corpus" "$found" 2>&1 | tail -1
  fi
}

fuzz_target ticker tests/fuzz/TickerTextFuzz.cpp ticker/ParseTickerText.cpp ticker/ComposeTickerText.cpp \
  ticker/ReadTickerDateTime.cpp ticker/TickerNumber.cpp ticker/TickerScroll.cpp
fuzz_target bmp tests/fuzz/BmpFileFuzz.cpp screen/image/BmpFile.cpp screen/image/CxImage.cpp
# Databases of a few pages: the seeds have pages of 512 to 4096 bytes.
fuzz_target sqlite -max_len=32768 tests/fuzz/SqliteFileFuzz.cpp formats/SqliteFile.cpp \
  browser/FirefoxDefaultZoom.cpp platform/FileHead_posix.cpp
fuzz_target json -max_len=8192 tests/fuzz/JsonPreferencesFuzz.cpp formats/JsonLookup.cpp \
  browser/ChromiumDefaultZoom.cpp platform/FileHead_posix.cpp
fuzz_target prefs tests/fuzz/FirefoxPrefsFuzz.cpp browser/FirefoxPrefsFile.cpp browser/FirefoxPreferences.cpp \
  platform/FileHead_posix.cpp
fuzz_target profiles tests/fuzz/ProfilesIniFuzz.cpp browser/FirefoxPreferences.cpp browser/FirefoxPrefsFile.cpp \
  browser/MozillaVersion.cpp platform/FileHead_posix.cpp
fuzz_target zoom-steps tests/fuzz/ZoomStepsFuzz.cpp browser/ZoomSteps.cpp browser/ZoomPresses.cpp \
  browser/BrowserScale.cpp browser/DecimalNumber.cpp
fuzz_target procfs tests/fuzz/ProcfsListsFuzz.cpp platform/procfs/ProcessArguments.cpp \
  platform/procfs/RunningBrowsers.cpp browser/BrowserPrograms.cpp browser/ChromiumDefaultZoom.cpp formats/JsonLookup.cpp platform/FileHead_posix.cpp
# Each input is written to a file and read back eleven times.
fuzz_target own-files -runs=5000 tests/fuzz/OwnFilesFuzz.cpp settings/ProfileText.cpp settings/ProfileFile.cpp \
  settings/CConfig.cpp settings/LoadSettings.cpp settings/OptionValues.cpp platform/ModulePath.cpp \
  platform/ExecutablePath_posix.cpp platform/AtomicFile.cpp platform/AtomicFile_posix.cpp \
  platform/portal/RestoreTokenFile.cpp
fuzz_target portal-answers -pkg=glib-2.0 -pkg=gio-2.0 tests/fuzz/PortalAnswersFuzz.cpp \
  platform/portal/StartResults.cpp platform/portal/ShortcutResults.cpp
fuzz_target portal-geometry tests/fuzz/PortalGeometryFuzz.cpp platform/portal/StreamOutput.cpp \
  platform/portal/PointerSpace.cpp

for name in "${wanted[@]}"; do
  [[ " ${known[*]} " == *" $name "* ]] || { echo "no fuzz target $name (${known[*]})" >&2; exit 2; }
done
