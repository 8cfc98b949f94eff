#!/usr/bin/env bash
# Makes the release zip and unpacks it, as a user would, into a new folder
# whose name has spaces; prints the unpacked program folder as Wine sees it
# (Z:\...), for the release package test (ORVIX_UNPACKED_DIR).
# Usage: tools/unpack-dist.sh SCRATCH_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
scratch=$1
zip=$(tools/make-dist.sh build/win dist)
target="$scratch/Corvana Orvix unpacked"
mkdir -p "$target"
python3 -m zipfile -e "$zip" "$target"
echo "Z:$(printf '%s' "$target/$(basename "$zip" .zip)" | tr / '\\')"
