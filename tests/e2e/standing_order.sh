#!/usr/bin/env bash
# Gives the capital a standing order the way a player does: click the capital,
# right-click a computer empire's star, type If Over, Tab, Send, Tab, Bump on
# the keypad and commit with the right button. The game stays paused, so the
# order is stored but never carried out.
source "$(dirname "$0")/common.bash" "$@"
start_paused_game
capital=$CAPITAL
source_at=($CAPITAL_AT)
target=($(save_query order_target "$SCREEN_W" "$SCREEN_H")) # index x y
target_owner=$(save_star "${target[0]}" | cut -d' ' -f3)
[ "$(save_query order "$capital" | cut -d' ' -f3)" = 0 ] || fail "a new game's capital has an order"

click_at "${source_at[@]}" 1
click_at "${target[1]}" "${target[2]}" 3
xdotool key KP_5 KP_0 Tab KP_2 KP_0 Tab KP_3
xdotool click 3 # the right button commits wherever it is released
quit_game

order=$(save_query order "$capital")
[ "$order" = "${target[0]} $target_owner 50 20 3" ] ||
    fail "order (target owner if_over send bump): '$order'"
[ -z "$(save_query fleets)" ] || fail "fleets were launched: $(save_query fleets)"
[ "$(save_word tick)" = $NEW_GAME_TICK ] || fail "the game ran: tick $(save_word tick)"
# The trace lines are kept on purpose: see CONTRIBUTING.
# Each keypad digit is traced with the field it went to.
[ "$(cat "$WORK/out.txt")" = "did not open
0  5
0  0
1  2
1  0
2  3" ] || fail "unexpected output"
echo "ok: order from star $capital to star ${target[0]} (owner $target_owner)," \
    "first frame after ${FIRST_FRAME_SECONDS} s"
