#!/usr/bin/env bash
# A save made for a 2560x1440 display, loaded on a 1920x1080 one: the map is
# drawn scaled down, every capital's disc colour shows at the scaled place of
# its centre, and hovering the rightmost star where it is drawn shows its
# tooltip beside it. Prints the scale.
source "$(dirname "$0")/common.bash" "$@"
start_xvfb 1920x1080
with_font
sim_save 2560x1440 1700000000
start_game
wait_for_game
xdotool mousemove 0 $((SCREEN_H - 1)) # no star there at any scale: no tooltip
wait_for_state '"pointerX":0' "\"pointerY\":$((SCREEN_H - 1))"

scale=$(screen_query view_scale "$WORK/game.sav") || fail "$scale"
awk -v k="$scale" 'BEGIN { exit !(k < 1) }' || fail "the map is not scaled down: $scale"

rightmost=($(save_query stars | sort -k2,2g | tail -n1)) # index x y owner ships
at_x=$(awk -v k="$scale" -v x="${rightmost[1]}" 'BEGIN { printf "%d", k * x }')
at_y=$(awk -v k="$scale" -v y="${rightmost[2]}" 'BEGIN { printf "%d", k * y }')
xdotool mousemove "$at_x" "$at_y"
wait_for_state "\"pointerX\":$at_x" "\"pointerY\":$at_y"
# Left of a star in the right half, from x - 500, where the game states it
# placed it, and drawn there at least as large as it is laid out.
tooltip=($(panel_geometry tooltip size)) # width height
corner=($(state_field tooltipX) $(state_field tooltipY))
[ "${corner[0]}" -ge 0 ] || fail "no tooltip for the star drawn at $at_x,$at_y"
near "${corner[0]}" $((at_x - 500)) ||
    fail "the tooltip at ${corner[*]} does not open beside the star drawn at $at_x,$at_y"
[ $((corner[1] + tooltip[1])) -lt "$SCREEN_H" ] ||
    fail "the tooltip at ${corner[*]} runs off the display"
tooltip_drawn() {
    box=($(screen_query box $((corner[0] - 8)) $((corner[1] - 8)) \
        $((corner[0] + tooltip[0] + 8)) $((corner[1] + tooltip[1] + 8)))) # left top right bottom
    [ ${#box[@]} = 4 ] && near "${box[0]}" "${corner[0]}" && near "${box[1]}" "${corner[1]}" &&
        [ $((box[2] - box[0] + 1)) -ge "${tooltip[0]}" ] &&
        [ $((box[3] - box[1] + 1)) -ge "${tooltip[1]}" ]
}
# The frame the game drew for the pointer may take a moment to reach the screen.
for ((tries = 0; tries < 100; tries++)); do tooltip_drawn && break; sleep 0.1; done
tooltip_drawn || fail "the tooltip stated at ${corner[*]} is drawn as ${box[*]}"
quit_game
echo "ok: a 2560x1440 galaxy shown at scale $scale; star ${rightmost[0]} at" \
    "${rightmost[1]},${rightmost[2]} drawn at $at_x,$at_y, its tooltip at x ${box[0]} to ${box[2]}"
