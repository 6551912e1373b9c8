#!/usr/bin/env bash
# The page benchmark beside the desktop one: builds the release and web presets,
# runs the desktop frame benchmark (scripts/bench-frame.sh), then times
# main-loop passes of the same scenes in headless Chromium at 1920x1080 and
# prints both, with the page's pass + raster as a ratio of the desktop frame.
# Usage: scripts/bench-web.sh [timed passes per way of timing in the page]
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
cd "$repo"
scripts/install-deps.sh # Xvfb, Emscripten, Chromium and the browser driver
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target starhold-bench-frame >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)" --target starhold-bench-page >/dev/null
desktop="$(mktemp)"
trap 'rm -f "$desktop"' EXIT
scripts/bench-frame.sh typical heaviest | tee "$desktop"
echo
node tests/web/bench_page.mjs "$repo/build-web" --desktop "$desktop" ${1:+--passes "$1"}
