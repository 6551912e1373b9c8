#!/usr/bin/env bash
# Makes docs/screenshot-standings.png: the simulator plays a match on autopilot
# for the given ticks and keeps its story beside the save, as the game does;
# the game loads both under Xvfb and G opens the standings over the map.
# Usage: scripts/screenshot-standings.sh [game binary] [ticks of play] [output PNG]
# (default game: the release build's, built here; the simulator is the one
# beside the game, or STARHOLD_SIM)
set -euo pipefail
source "$(dirname "$0")/release-game.bash" "${1:-}"
ticks="${2:-144000}"
output="$(realpath -m "${3:-$repo/docs/screenshot-standings.png}")"
source "$repo/tests/e2e/common.bash" "$game" "$repo/assets/DejaVuSans.ttf"
start_xvfb
with_font
"$STARHOLD_SIM" --clock 1700000000 --ticks "$ticks" --autopilot \
    --save "$WORK/game.sav" --history-file "$WORK/game.history" || fail "the simulator wrote no game"

start_game
wait_for_game
xdotool key g
wait_for_state '"view":"standings"'
sleep 1 # a few frames of the view
mkdir -p "$(dirname "$output")"
import -silent -window root "$output"
xdotool key Escape
quit_game
echo "tick $(save_word tick): $output"
