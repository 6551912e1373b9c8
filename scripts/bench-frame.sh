#!/usr/bin/env bash
# Runs the frame benchmark on a private Xvfb display of 1920x1080x24 (a free
# display number is picked by Xvfb), in a fresh folder holding the font.
# Usage: [BENCH=binary] scripts/bench-frame.sh [scene names...]   (default binary:
# build/starhold-bench-frame, built here; with names, only those scenes and the
# floor run)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
"$repo/scripts/install-deps.sh" >&2 # Xvfb and the build's libraries
bench="${BENCH:-$repo/build/starhold-bench-frame}"
if [ -z "${BENCH:-}" ]; then
    (cd "$repo" && cmake --preset release && cmake --build --preset release -j"$(nproc)" \
        --target starhold-bench-frame) >/dev/null
fi
source "$repo/tests/e2e/common.bash" "$bench" "$repo/assets/DejaVuSans.ttf"
start_xvfb 1920x1080
with_font
cd "$WORK"
"$GAME" "$@"
