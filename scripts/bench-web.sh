#!/usr/bin/env bash
# The page benchmark: builds the web preset and times main-loop passes of the
# typical mid-game scene in headless Chromium at 1920x1080.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
cd "$repo"
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)" --target starhold-bench-page >/dev/null
node tests/web/bench_page.mjs "$repo/build-web"
