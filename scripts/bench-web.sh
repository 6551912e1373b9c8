#!/usr/bin/env bash
# The page benchmark beside the desktop one: builds the release and web presets,
# runs the desktop frame benchmark (scripts/bench-frame.sh) on 1920x1080,
# 3840x2160 at scale 2 and 5760x3240 at scale 3, then times main-loop passes of
# the same scenes in headless Chromium on 1920x1080 CSS pixels at device pixel
# ratios 1, 2 and 3, and prints both, with the page's pass + raster as a ratio
# of the desktop frame on the same device pixels.
# Usage: scripts/bench-web.sh [timed passes per way of timing in the page]
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
cd "$repo"
scripts/install-deps.sh # Xvfb, Emscripten, Chromium and the browser driver
# scripts/bench-frame.sh makes the release build's benchmark and simulator itself.
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)" --target starhold-bench-page >/dev/null
desktop="$(mktemp)"
trap 'rm -f "$desktop"' EXIT
scripts/bench-frame.sh --at 1920x1080@1 --at 3840x2160@2 --at 5760x3240@3 typical heaviest | tee "$desktop"
echo
node tests/web/bench_page.mjs "$repo/build-web" --desktop "$desktop" --ratios 1,2,3 ${1:+--passes "$1"}
