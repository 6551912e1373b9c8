#!/usr/bin/env bash
# The wheel zooms the map about the pointer: two steps up over the capital
# double it, and there a click on the capital and one on a star in reach, each
# where the zoomed view shows it, open the dispatch panel for exactly that
# star. Home then shows the whole galaxy again. Nothing is sent.
source "$(dirname "$0")/common.bash" "$@"
start_paused_game
source_at=($CAPITAL_AT)

xdotool mousemove "${source_at[@]}" click --repeat 2 --delay 50 4
wait_for_state '"zoom":2'
left=$(state_field viewLeft)
top=$(state_field viewTop)
zoomed() { echo $((2 * $1 + left)) $((2 * $2 + top)); }
# The nearest star in reach that the zoomed view shows: index x y, at zoom 1.
target=($(save_query dispatch_target "$SCREEN_W" "$SCREEN_H" "$left" "$top" 2))
target_at=($(zoomed "${target[1]}" "${target[2]}"))
[ "${target_at[0]}" -ge 0 ] && [ "${target_at[0]}" -lt "$SCREEN_W" ] &&
    [ "${target_at[1]}" -ge 0 ] && [ "${target_at[1]}" -lt "$SCREEN_H" ] ||
    fail "star ${target[0]} lies off the zoomed view, at ${target_at[*]}"

click_at $(zoomed "${source_at[@]}") 1
wait_for_state '"screen":"pick_target"' "\"source\":$CAPITAL"
click_at "${target_at[@]}" 1
wait_for_state '"screen":"dispatch"' "\"target\":${target[0]}"

xdotool key Home
wait_for_state '"zoom":1' '"viewLeft":0' '"viewTop":0' '"screen":"dispatch"'
quit_game
[ -z "$(save_query fleets)" ] || fail "a fleet was sent"
echo "ok: zoomed 2x about the capital at ${source_at[*]}, star ${target[0]} picked at ${target_at[*]};" \
    "Home showed the whole galaxy"
