#!/usr/bin/env bash
# Installs what is missing, builds the headless host, makes the placeholder
# resources and runs the game in the host. Options after the script name go
# to the host (see --help); by default the data folder is build/host-data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUBBLE_TESTS=OFF
cmake --build build -j "$(nproc)" --target bubble_host
python3 tools/resources/make_placeholders.py build/placeholder-resources
mkdir -p build/host-data
./build/bubble_host --resources build/placeholder-resources --data-dir build/host-data "$@"
