#!/usr/bin/env bash
# Fails when the checked-in level classes differ from what the level data generates.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
python3 "$here/generate_levels.py" --out "$out"
if ! diff -r -q "$out" "$here/../../Classes/levels" > "$out.diff" 2>&1; then
  cat "$out.diff"
  echo "Classes/levels is out of date: run tools/levels/generate_levels.py"
  rm -f "$out.diff"
  exit 1
fi
rm -f "$out.diff"
echo "level classes match the level data"
