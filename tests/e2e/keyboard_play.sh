#!/usr/bin/env bash
# A match played with keys alone, as a player without a pointer plays it:
# keyboard play on, the capital found by name, a fleet of all its ships sent
# to a neutral star in reach found by name, the star seen taken (the search
# for the player's own stars finds it), a standing order stored from it to
# the capital and a fleet seen leaving under it; then saved and the save
# checked through the simulator. Everything waits for the game's stated state.
source "$(dirname "$0")/common.bash" "$@"
start_xvfb
with_font
sim_save 1920x1080 1700000000
CAPITAL=$(save_query capital 1)
read -r TARGET TARGET_NAME < <(save_query neutral_in_reach)
capital_ships=$(save_star "$CAPITAL" | cut -d' ' -f4)
target_ships=$(save_star "$TARGET" | cut -d' ' -f4)
[ "$capital_ships" -gt $((2 * target_ships)) ] || fail "the capital is too weak to take $TARGET_NAME"
start_game
wait_for_game # puts the pointer on the window, which gives it the keyboard

# The letters of a name, lower case, as xdotool's key names.
letters() { echo "$1" | tr 'A-Z' 'a-z' | sed 's/./& /g'; }

xdotool key k
wait_for_state '"keyboardPlay":true' '"paused":true'
xdotool key f $(letters Sol) Return
wait_for_state '"screen":"pick_target"' "\"source\":$CAPITAL" '"search":false'
xdotool key f $(letters "$TARGET_NAME") Return
wait_for_state "\"keyTarget\":$TARGET"
xdotool key Return # the dispatch panel, as a left click on the target
wait_for_state '"screen":"dispatch"' "\"target\":$TARGET" '"keyFocus":"send"'
xdotool key Right Right # round from Send to the source's ship count
wait_for_state '"keyFocus":"all_ships"'
xdotool key Return # sends every ship, while paused
wait_for_state '"screen":"paused"' '"ownFleets":1'
xdotool key $(printf 'KP_Add %.0s' $(seq 19)) space # the fastest speed, and run
wait_for_state '"paused":false'
# The search for the player's own stars finds the target once it is taken.
xdotool key f $(letters "$TARGET_NAME")
wait_for_state "\"searchMatch\":$TARGET" '"ownFleets":0'
xdotool key Return $(printf 'KP_Subtract %.0s' $(seq 19))
wait_for_state '"screen":"pick_target"' "\"source\":$TARGET"
xdotool key f $(letters Sol) Return
wait_for_state "\"keyTarget\":$CAPITAL"
xdotool key r # the standing-order panel, as a right click on the capital
wait_for_state '"screen":"order"' '"keyFocus":"order"'
# If Over 1, Send 1, Bump 9999: one fleet at once, then no more.
xdotool key KP_1 Tab KP_1 Tab KP_9 KP_9 KP_9 KP_9 Return
wait_for_state '"screen":"map"' '"ownFleets":1'
xdotool key space s
wait_for_state '"paused":true' '"notice":"Game saved"'
quit_game

save_query check 1920 1080 || fail "the save does not hold a sound game"
[ "$(save_star "$TARGET" | cut -d' ' -f3)" = 1 ] || fail "$TARGET_NAME was not taken"
[ "$(save_query order "$TARGET")" = "$CAPITAL 1 10000 1 9999" ] ||
    fail "order (target owner if_over send bump): $(save_query order "$TARGET")"
[ "$(save_query fleets | awk '$2 == 1 { print $3 }')" = "$CAPITAL" ] ||
    fail "fleets (slot owner target ships): $(save_query fleets)"
echo "ok: $TARGET_NAME taken from Sol and ordered to send to it, by keys alone"
