#!/usr/bin/env bash
# On desktops of several sizes the window takes the desktop's size, not the
# 1920x1080 it asks for, draws, and Escape leaves a whole save whose galaxy
# lies inside the desktop. Prints the seconds each size took to its first frame.
source "$(dirname "$0")/common.bash" "$@"
SIZES=(1280x720 1366x768 1920x1080 2560x1080 3840x2160)
with_font

timings=()
for size in "${SIZES[@]}"; do
    start_xvfb "$size"
    rm -f "$WORK/game.sav"
    start_game
    wait_for_game
    window=$(xdotool search --onlyvisible --limit 1 --name '^starhold$')
    geometry=$(xdotool getwindowgeometry "$window")
    [[ $geometry == *"Geometry: $size" ]] || fail "window is not $size: $geometry"
    quit_game
    problems=$(save_query check "$SCREEN_W" "$SCREEN_H") || fail "$size: $problems"
    stop_xvfb
    timings+=("$size=${FIRST_FRAME_SECONDS}")
done
echo "ok: seconds to the first frame: ${timings[*]}"
