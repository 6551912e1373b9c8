#!/usr/bin/env bash
# A game played through every kind of command the interface issues: sends with
# the retreat toggle and both instant options, an order stored, cancelled,
# stopped and reassigned, autopilot, speed, pausing, S, L and N. Each replay
# written beside a save, played by the simulator, ends byte for byte on it.
# Reassign acts only on orders aimed at the panel's source, so the capital's
# ships first take the target, whose order then aims at the capital.
source "$(dirname "$0")/common.bash" "$@"
start_paused_game
source_at=($CAPITAL_AT)
target=($(save_query dispatch_target "$SCREEN_W" "$SCREEN_H"))     # index x y
order_target=($(save_query order_target "$SCREEN_W" "$SCREEN_H")) # index x y
corner=(5 $((SCREEN_H - 5))) # no star lies within 20 px of the bottom-left corner

# A control of the open panel, clicked at its centre where the panel stands.
click_control() {
    wait_for_state "\"screen\":\"$1\""
    local at
    at=($(panel_control_centre "$@"))
    click_at $(($(state_field panelX) + at[0])) $(($(state_field panelY) + at[1])) 1
}

# Waits until the world's clock has run $1 ticks past where it stands.
run_ticks() {
    local until=$(($(state_field tick) + $1)) deadline=$((SECONDS + 60))
    while [ "$(state_field tick)" -lt $until ]; do
        [ $SECONDS -lt $deadline ] || fail "the clock did not reach $until within 60 s"
        sleep 0.05
    done
}

toggle_pause() { # a right click on empty space
    click_at "${corner[@]}" 3
    wait_for_state "\"paused\":$1"
}

# The capital's ships to the target, with No Retreat toggled, and then the
# controls named, clicked once each.
send_one() {
    click_at "${source_at[@]}" 1
    click_at "${target[1]}" "${target[2]}" 1
    click_control dispatch retreat
    for control in "$@"; do click_control dispatch "$control"; done
    xdotool key KP_1 Return
    wait_for_state '"screen":"paused"'
}

open_order_panel() {
    click_at "${source_at[@]}" 1
    click_at "${order_target[1]}" "${order_target[2]}" 3
    wait_for_state '"screen":"order"'
}

# S while paused, then waits until the new save is there (written aside and
# renamed, so whole once there) at the tick the game stands at.
save_paused() {
    local tick deadline=$((SECONDS + 60))
    tick=$(state_field tick)
    rm -f "$WORK/game.sav"
    xdotool key s
    until [ -e "$WORK/game.sav" ] && [ "$(save_word tick)" = "$tick" ]; do
        [ $SECONDS -lt $deadline ] || fail "key S saved no game at tick $tick within 60 s"
        sleep 0.1
    done
}

owner_of() { save_query stars | awk -v star="$1" '$1 == star { print $4 }'; }

# Plays $1 to its end with the simulator, which must write the save beside it.
expect_replay_to_save() {
    "$STARHOLD_SIM" --replay "$1/game.replay" --save "$WORK/played.sav" ||
        fail "the simulator refused or could not play $1/game.replay"
    cmp "$WORK/played.sav" "$1/game.sav" || fail "the replay in $1 ends on another world"
}

send_one instant_box instant_bar # both options stay on until N
# Nearly all the capital's ships, sent by the instant bar clicked near its end, take the target.
click_at "${source_at[@]}" 1
click_at "${target[1]}" "${target[2]}" 1
wait_for_state '"screen":"dispatch"'
bar=($(panel_geometry dispatch bar))
click_at $(($(state_field panelX) + bar[0] + (bar[1] - bar[0]) * 95 / 100)) \
    $(($(state_field panelY) + (bar[2] + bar[3]) / 2)) 1
wait_for_state '"screen":"paused"'
toggle_pause false
for ((round = 1; ; round++)); do
    run_ticks 50
    toggle_pause true
    save_paused
    [ "$(owner_of "${target[0]}")" != 1 ] || break
    [ $round -lt 60 ] || fail "the capital's fleet did not take star ${target[0]} in 3000 ticks:" \
        "star $(save_query stars | awk -v star="${target[0]}" '$1 == star'), fleets: $(save_query fleets | tr '\n' ';')"
    toggle_pause false
done
open_order_panel
xdotool key KP_5 KP_0 Tab KP_2 KP_0 Tab KP_3
xdotool click 3 # stores the order
wait_for_state '"screen":"paused"'
click_at "${source_at[@]}" 1
click_at "${source_at[@]}" 1 # the source again cancels its order
wait_for_state '"screen":"paused"'
open_order_panel
click_control order stop_all
# The target's order aims at the capital; Reassign from the capital aims it at the order target.
click_at "${target[1]}" "${target[2]}" 1
click_at "${source_at[@]}" 3
wait_for_state '"screen":"order"'
xdotool key KP_1 Tab KP_1
xdotool click 3
wait_for_state '"screen":"paused"'
open_order_panel
click_control order redirect
wait_for_state '"screen":"paused"'
save_paused
[ "$(save_query order "${target[0]}" | cut -d' ' -f1)" = "${order_target[0]}" ] ||
    fail "Reassign left star ${target[0]}'s order: $(save_query order "${target[0]}")"
toggle_pause false
xdotool key d KP_Subtract KP_Subtract KP_Add
run_ticks 200
toggle_pause true
send_one
xdotool key s
toggle_pause false
run_ticks 100
xdotool key l d # back to the save just made, whose recording goes on; autopilot off
run_ticks 100
xdotool key n
wait_for_state "\"tick\":$NEW_GAME_TICK" '"paused":true'
mkdir "$WORK/before-n"
cp "$WORK/game.sav" "$WORK/game.replay" "$WORK/before-n/"
toggle_pause false
xdotool key KP_Add
run_ticks 100
quit_game

expect_replay_to_save "$WORK/before-n"
expect_replay_to_save "$WORK"
grep -q replay "$WORK/err.txt" && fail "a replay was refused: $(cat "$WORK/err.txt")"
echo "ok: both replays end on their saves"
