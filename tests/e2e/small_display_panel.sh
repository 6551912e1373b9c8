#!/usr/bin/env bash
# On a 1366x768 display, 312 lines short of the 1080 the panels are laid out
# for: the capital, then the star in reach lowest on the display, opens a
# dispatch panel wholly on screen, and clicks on its digit row and on "Send"
# launch exactly that fleet. The game stays paused throughout. Prints the
# panel's bounds.
source "$(dirname "$0")/common.bash" "$@"
start_xvfb 1366x768
with_font
sim_save 1366x768 1 # clock second 1 puts that star 41 lines above the bottom edge
start_game
wait_for_game

capital=$(save_query capital 1)
source_at=($(save_query point "$capital" "$SCREEN_W" "$SCREEN_H"))
target=($(save_query lowest_dispatch_target "$SCREEN_W" "$SCREEN_H")) # index x y
[ "${target[2]}" -gt $((SCREEN_H - 540)) ] ||
    fail "the lowest target, at y ${target[2]}, leaves room for the panel below it anyway"
source_before=($(save_star "$capital"))

click_at "${source_at[@]}" 1
click_at "${target[1]}" "${target[2]}" 1
sleep 0.5
panel=($(screen_query box)) # left top right bottom
width=$((panel[2] - panel[0] + 1))
height=$((panel[3] - panel[1] + 1))
[ "${panel[0]}" -ge 0 ] && [ "${panel[1]}" -ge 0 ] &&
    [ "${panel[2]}" -lt "$SCREEN_W" ] && [ "${panel[3]}" -lt "$SCREEN_H" ] ||
    fail "the panel at ${panel[*]} is not on the display"
# Not cut by an edge: as wide and as high as it is drawn.
[ $width -ge 479 ] && [ $height -ge 540 ] || fail "the panel shows only ${width}x${height} pixels"

# Digit row cells are 45 px wide from x = 16 (3 and 7), at y 201 to 281;
# "Send" lies within x 380 to 469, y 490 to 532.
click_at $((panel[0] + 170)) $((panel[1] + 240)) 1
click_at $((panel[0] + 350)) $((panel[1] + 240)) 1
click_at $((panel[0] + 420)) $((panel[1] + 510)) 1
quit_game

expect_only_fleet "$capital" "${source_before[3]}" "${target[0]}" 37
echo "ok: dispatch panel beside star ${target[0]} at ${target[1]},${target[2]}:" \
    "x ${panel[0]} to ${panel[2]}, y ${panel[1]} to ${panel[3]} on ${SCREEN_SIZE}"
