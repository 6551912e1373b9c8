#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# runs every test except the long ones (ctest label "long"), builds the web page
# and runs its tests (against the native simulator just built, and in headless
# Chromium), then fuzzes the save loader and the replay reader for a bounded
# time each (FUZZ_SECONDS, default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

cmake --preset test
cmake --build --preset test -j"$jobs"
ctest --preset test -j"$jobs"

cmake --preset web
cmake --build --preset web -j"$jobs"
ctest --preset web

cmake --preset fuzz -DFUZZ_SECONDS="${FUZZ_SECONDS:-60}"
cmake --build --preset fuzz -j"$jobs"
ctest --preset fuzz
