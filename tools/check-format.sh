#!/usr/bin/env bash
# Fails, naming the files, when a C++ source is not in the style of .clang-format.
set -uo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is not installed (tools/install-deps.sh installs it)"; exit 1; }
report=$(git ls-files -z '*.cpp' '*.h' | xargs -0 -P 8 -n 200 clang-format --dry-run -Werror 2>&1 >/dev/null)
if [ -n "$report" ]; then
  echo "not formatted (run: clang-format -i FILE):"
  printf '%s\n' "$report" | grep -oE '^[^:]+\.(cpp|h):' | sort -u | sed 's/:$//; s/^/  /'
  exit 1
fi
