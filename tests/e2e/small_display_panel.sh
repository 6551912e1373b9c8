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
size=($(panel_geometry dispatch size)) # width height
[ "${target[2]}" -gt $((SCREEN_H - size[1])) ] ||
    fail "the lowest target, at y ${target[2]}, leaves room for the panel below it anyway"
source_before=($(save_star "$capital"))

click_at "${source_at[@]}" 1
click_at "${target[1]}" "${target[2]}" 1
wait_for_state '"screen":"dispatch"'
left=$(state_field panelX)
top=$(state_field panelY)
panel=($left $top $((left + size[0] - 1)) $((top + size[1] - 1))) # left top right bottom
[ "${panel[0]}" -ge 0 ] && [ "${panel[1]}" -ge 0 ] &&
    [ "${panel[2]}" -lt "$SCREEN_W" ] && [ "${panel[3]}" -lt "$SCREEN_H" ] ||
    fail "the panel at ${panel[*]} is not on the display"

# The digits 3 and 7 of the digit row, then "Send", each clicked at its centre.
for control in "digit 3" "digit 7" send; do
    at=($(panel_control_centre dispatch $control))
    click_at $((panel[0] + at[0])) $((panel[1] + at[1])) 1
done
quit_game

expect_only_fleet "$capital" "${source_before[3]}" "${target[0]}" 37
echo "ok: dispatch panel beside star ${target[0]} at ${target[1]},${target[2]}:" \
    "x ${panel[0]} to ${panel[2]}, y ${panel[1]} to ${panel[3]} on ${SCREEN_SIZE}"
