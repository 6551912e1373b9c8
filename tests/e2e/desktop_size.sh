#!/usr/bin/env bash
# The window takes the desktop's size, not the 1920x1080 it would otherwise ask
# for, and the galaxy is laid out inside it.
source "$(dirname "$0")/common.bash" "$@"
start_xvfb 1280x720
with_font

start_game
wait_for_game
geometry=$(xdotool getwindowgeometry "$(xdotool search --onlyvisible --name '^starhold$' | head -n1)")
echo "$geometry" | grep -q "Geometry: 1280x720" || fail "window is not 1280x720: $geometry"
xdotool key Escape
wait_for_exit
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after Escape"
outside=$(save_stars | awk '$1 < 0 || $1 >= 1280 || $2 < 0 || $2 >= 720' | wc -l)
[ "$outside" = 0 ] || fail "$outside stars lie outside the 1280x720 desktop"
echo "ok"
