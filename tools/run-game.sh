#!/usr/bin/env bash
# Installs what is missing, builds the headless host and runs the game in it.
# Options after the script name go to the host (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUBBLE_TESTS=OFF
cmake --build build -j "$(nproc)" --target bubble_host
./build/bubble_host "$@"
