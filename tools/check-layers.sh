#!/usr/bin/env bash
# Checks every #include "..." of our own folders against the layer table
# (tools/layers.txt): a row names a folder and the folders it may include.
#
#   tools/check-layers.sh [ROOT]           fail on each include the table forbids
#   tools/check-layers.sh --graph [ROOT]   print folder -> folder include counts
#
# A file belongs to its own row when the table has one (an exception, as
# Chromium's specific_include_rules), else to the deepest folder of the table
# that holds it; so does an included file. A folder may always include itself. Includes found beside the
# including file are resolved there first, as the compiler does.
set -euo pipefail
mode=check
if [ "${1:-}" = "--graph" ]; then mode=graph; shift; fi
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
table="$root/tools/layers.txt"
[ -f "$table" ] || { echo "no layer table at $table" >&2; exit 2; }

cd "$root"
# The top-level folders of the table are ours; only they are scanned.
tops=$(awk -F: '!/^[ \t]*(#|$)/ { split($1, p, "/"); print p[1] }' "$table" | sort -u)
files=$(for t in $tops; do [ -d "$t" ] && find "$t" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.rc' \); done | sort)

printf '%s\n' "$files" | awk -v mode="$mode" -v table="$table" '
function trim(s) { gsub(/^[ \t]+|[ \t]+$/, "", s); return s }
function dirname(p,   i) { i = match(p, /\/[^\/]*$/); return i ? substr(p, 1, i - 1) : "" }
# The row of file p itself, else the deepest table row that holds it, or "".
function row_of(p,   d) {
  if (p in rows) return p
  d = dirname(p)
  while (d != "") { if (d in rows) return d; d = dirname(d) }
  return ""
}
# Drops "." and "dir/.." steps.
function normal(p,   n, a, out, i, k) {
  n = split(p, a, "/"); k = 0
  for (i = 1; i <= n; i++) {
    if (a[i] == "." || a[i] == "") continue
    if (a[i] == ".." && k > 0) { k--; continue }
    out[++k] = a[i]
  }
  p = ""
  for (i = 1; i <= k; i++) p = p (i > 1 ? "/" : "") out[i]
  return p
}
BEGIN {
  while ((getline line < table) > 0) {
    sub(/#.*/, "", line)
    if (trim(line) == "") continue
    c = index(line, ":")
    if (c == 0) { print table ": not a row: " line > "/dev/stderr"; bad_table = 1; continue }
    r = trim(substr(line, 1, c - 1)); rows[r] = 1; order[++nrows] = r
    n = split(trim(substr(line, c + 1)), a, /[ \t]+/)
    allowed_text[r] = trim(substr(line, c + 1))
    for (i = 1; i <= n; i++) if (a[i] != "") may[r, a[i]] = 1
    split(r, top, "/"); ours[top[1]] = 1
  }
  if (bad_table) exit 2
}
{ present[$0] = 1; list[++nfiles] = $0 }
END {
  if (bad_table) exit 2
  bad = 0
  for (f = 1; f <= nfiles; f++) {
    file = list[f]; from = row_of(file); ln = 0
    while ((getline line < file) > 0) {
      ln++
      if (line !~ /^[ \t]*#[ \t]*include[ \t]*"/) continue
      inc = line; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
      # Beside the including file first, then from the root.
      target = normal(dirname(file) "/" inc)
      if (!(target in present)) {
        split(inc, p, "/")
        if (!(p[1] in ours) || index(inc, "/") == 0) continue   # a system or generated header
        target = normal(inc)
      }
      to = row_of(target)
      if (from == "" || to == "") continue
      if (mode == "graph") { if (from != to) edges[from " -> " to]++; continue }
      if (from == to || (from, to) in may) continue
      printf "%s:%d: #include \"%s\": %s may not include %s (it may include: %s)\n", \
        file, ln, inc, from, to, (allowed_text[from] == "" ? "only itself" : allowed_text[from])
      bad++
    }
    close(file)
  }
  if (mode == "graph") { for (e in edges) printf "%s %d\n", e, edges[e]; exit 0 }
  if (!bad) { printf "every include of %d files keeps the layer table\n", nfiles; exit 0 }
  if (bad) { printf "%d include%s the layer table in tools/layers.txt\n", bad, (bad > 1 ? "s break" : " breaks"); exit 1 }
}' | { if [ "$mode" = graph ]; then sort; else cat; fi; }
