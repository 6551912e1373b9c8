#!/usr/bin/env bash
# A right click on empty space resumes the paused game, so the saved tick moves
# on; keypad minus and plus, and the main keyboard's minus and
# plus (its equals key), change the game speed. Prints the passes per second.
source "$(dirname "$0")/common.bash" "$@"
start_xvfb
with_font

start_game
wait_for_game
# No star is placed within 20 px of the bottom-left corner.
xdotool mousemove 5 1075
sleep 0.3
xdotool click 3
started=$(date +%s.%N)
sleep 3
xdotool key KP_Subtract KP_Subtract KP_Subtract KP_Add minus minus equal
sleep 0.5
quit_game
ended=$(date +%s.%N)
tick=$(save_word tick)
[ "$tick" -gt "$NEW_GAME_TICK" ] || fail "tick $tick did not move after resuming"
# 20 + 3 - 1 on the keypad, + 2 - 1 on the main keyboard.
[ "$(save_word game_speed)" = 23 ] || fail "game speed $(save_word game_speed), not 23"
echo "ok: $((tick - NEW_GAME_TICK)) ticks, about $(awk -v n=$((tick - NEW_GAME_TICK)) -v a="$started" -v b="$ended" 'BEGIN { printf "%d", n / (b - a) }') passes per second"
