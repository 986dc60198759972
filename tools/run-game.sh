#!/usr/bin/env bash
# Installs what is missing, builds the headless host, makes the placeholder
# resources and plays the game in the host: without options, the host's
# built-in script, a first launch from the splash to a level's board and back
# to the map (a second run on the same data folder is a second launch).
# Options after the script name go to the host (see --help); the data folder
# is build/host-data.
set -euo pipefail
cd "$(dirname "$0")/.."
# the build's messages go to standard error: standard output is the game's story
{
    bash tools/install-deps.sh
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUBBLE_TESTS=OFF
    cmake --build build -j "$(nproc)" --target bubble_host
    python3 tools/resources/make_placeholders.py build/placeholder-resources
} >&2
./build/bubble_host --resources build/placeholder-resources --data-dir build/host-data "$@"
