#!/usr/bin/env bash
# Sends a fleet the way a player does: click the capital, click a star in reach,
# type the amount on the keypad, Return. The game stays paused throughout, so
# the save shows exactly the fleet and the debit of the capital.
source "$(dirname "$0")/common.bash" "$@"
start_paused_game
capital=$CAPITAL
source_at=($CAPITAL_AT)
target=($(save_query dispatch_target "$SCREEN_W" "$SCREEN_H")) # index x y
source_before=($(save_star "$capital"))                        # x y owner ships
target_before=$(save_star "${target[0]}")
[ "${source_before[3]}" -ge 37 ] || fail "the capital holds only ${source_before[3]} ships"

click_at "${source_at[@]}" 1
click_at "${target[1]}" "${target[2]}" 1
# Keypad 3, the main keyboard's 5 (which the panel ignores), keypad 7, then the
# main keyboard's Return; keypad Enter is another key.
xdotool key KP_3 5 KP_7 Return
quit_game

expect_only_fleet "$capital" "${source_before[3]}" "${target[0]}" 37
[ "$(save_star "${target[0]}")" = "$target_before" ] || fail "the target changed"
[ "$(save_word tick)" = $NEW_GAME_TICK ] || fail "the game ran: tick $(save_word tick)"
# The trace lines are kept on purpose: see CONTRIBUTING.
[ "$(cat "$WORK/out.txt")" = "did not open
key pressed 40
3
key pressed 44
7" ] || fail "unexpected output"
echo "ok: 37 of ${source_before[3]} ships from star $capital to star ${target[0]}," \
    "first frame after ${FIRST_FRAME_SECONDS} s"
