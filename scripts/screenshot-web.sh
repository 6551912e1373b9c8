#!/usr/bin/env bash
# Makes docs/screenshot-web.png: the web page in headless Chromium at 1920x1080,
# played like scripts/screenshot.sh does on the desktop.
# With PHONE=1, docs/screenshot-phone.png: an upright phone playing by touch,
# the fleet dispatch panel open.
# Usage: [PHONE=1] scripts/screenshot-web.sh [ticks of play] [output PNG]
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
cd "$repo"
cmake --preset web >/dev/null
cmake --build --preset web -j"$(nproc)" --target starhold >/dev/null
# The page's saves are read with a native simulator, the release build's.
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target starhold-sim >/dev/null
export STARHOLD_SIM="$repo/build/starhold-sim"
if [ -n "${PHONE:-}" ]; then
    node tests/web/screenshot_page.mjs "$repo/build-web" "${1:-3000}" \
        "$(realpath -m "${2:-$repo/docs/screenshot-phone.png}")" --phone
else
    node tests/web/screenshot_page.mjs "$repo/build-web" "${1:-3000}" "$(realpath -m "${2:-$repo/docs/screenshot-web.png}")"
fi
