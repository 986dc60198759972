#!/usr/bin/env bash
# Installs what is missing, builds everything with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
jobs=$(nproc)
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=Debug -DBUBBLE_SANITIZERS=ON -DBUBBLE_WARNINGS_AS_ERRORS=ON -DBUBBLE_TESTS=ON
cmake --build build-tests -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-tests --output-on-failure -j "$jobs"
