#!/usr/bin/env bash
# Re-makes every made board with its maker, in memory, and fails when a
# checked-in board differs: for an author who changes a maker. Slow (minutes);
# not part of the default test run.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
status=0
for maker in make_boards_1_200.py "make_boards_201_500.py --jobs 4" make_boards_801_1000.py; do
  echo "== $maker --check"
  # shellcheck disable=SC2086
  python3 "$here"/$maker --check || status=1
done
exit $status
