#!/usr/bin/env bash
# G opens the standings over the map and Escape closes it without leaving the
# game; a second Escape saves and quits, with the match's story beside the save.
source "$(dirname "$0")/common.bash" "$@"
start_xvfb
with_font
"$STARHOLD_SIM" --clock 1700000000 --ticks 3000 --autopilot --save "$WORK/game.sav" \
    --history-file "$WORK/game.history" || fail "the simulator wrote no game"

start_game
wait_for_game
xdotool key g
wait_for_state '"view":"standings"'
xdotool key Escape
wait_for_state '"view":"none"'
xdotool key g
wait_for_state '"view":"standings"'
kill -0 "$GAME_PID" 2>/dev/null || fail "Escape over the view ended the game"
xdotool key g
wait_for_state '"view":"none"'
quit_game
[ -s "$WORK/game.history" ] || fail "no game.history beside the save"
grep -q "game.history" "$WORK/err.txt" && fail "the story beside the save was refused: $(cat "$WORK/err.txt")"
echo "ok: G opened the standings twice, Escape and G closed them, and the story was kept"
