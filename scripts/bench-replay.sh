#!/usr/bin/env bash
# Times the replay viewer on a replay file (bench/replay_bench.cpp) on a private
# Xvfb display of 1920x1080x24, in a fresh folder holding the font.
# Usage: scripts/bench-replay.sh FILE [ROUNDS]
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
[ -f "${1:-}" ] || { echo "usage: scripts/bench-replay.sh FILE [ROUNDS]" >&2; exit 2; }
replay=$(realpath "$1")
shift
"$repo/scripts/install-deps.sh" >&2 # Xvfb and the build's libraries
(cd "$repo" && cmake --preset release && cmake --build --preset release -j"$(nproc)" \
    --target starhold-bench-replay starhold-sim) >/dev/null
export STARHOLD_SIM="$repo/build/starhold-sim" # tests/e2e/common.bash asks it the game's numbers
source "$repo/tests/e2e/common.bash" "$repo/build/starhold-bench-replay" "$repo/assets/DejaVuSans.ttf"
start_xvfb 1920x1080
with_font
cd "$WORK"
"$GAME" "$replay" "$@"
