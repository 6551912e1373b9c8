#!/usr/bin/env bash
# A damaged save comes back from the replay beside it, and the player is told;
# when the replay cannot rebuild it, both are kept aside under names no later
# save takes, and the player is told where. The notice goes by itself.
source "$(dirname "$0")/common.bash" "$@"
start_xvfb
with_font
SIM=${STARHOLD_SIM:?the simulator, as CTest sets it}

"$SIM" --clock 5 --autopilot --ticks 3000 --save "$WORK/game.sav" --record "$WORK/game.replay" ||
    fail "the simulator recorded no match"
cp "$WORK/game.sav" "$WORK/whole.sav"
truncate -s 100000 "$WORK/game.sav"

start_game
wait_for_state '"notice":"The saved game was damaged; it was rebuilt from its replay"'
wait_for_game
cmp -s "$WORK/game.sav" "$WORK/whole.sav" || fail "the rebuilt save is not the one damaged"
grep -q "game.sav: rejected" "$WORK/err.txt" || fail "the error stream does not say why"
wait_for_state '"notice":""'
quit_game
"$SIM" --replay "$WORK/game.replay" --save "$WORK/played.sav" ||
    fail "the replay after the rebuild does not lead to the save"
cmp -s "$WORK/played.sav" "$WORK/game.sav" || fail "the replay leads elsewhere than the save"
start_tick=$("$PYTHON" "$E2E_DIR/savefile.py" "$WORK/whole.sav" word tick)
[ "$start_tick" -gt "$NEW_GAME_TICK" ] || fail "the match never ran"
"$SIM" --replay "$WORK/game.replay" --at "$NEW_GAME_TICK" --save "$WORK/start.sav"
[ "$("$PYTHON" "$E2E_DIR/savefile.py" "$WORK/start.sav" word tick)" = "$NEW_GAME_TICK" ] ||
    fail "the recording did not go on from the match's start"

# Both damaged: kept aside, a new galaxy plays, and Escape's save takes other names.
truncate -s 100000 "$WORK/game.sav"
truncate -s 2000 "$WORK/game.replay"
cp "$WORK/game.sav" "$WORK/cut.sav"
cp "$WORK/game.replay" "$WORK/cut.replay"
start_game
wait_for_state '"notice":"The saved game could not be read, nor rebuilt from its replay\nKept as game-refused-1.sav and game-refused-1.replay in '"$WORK"'"'
wait_for_game
wait_for_state '"notice":""'
quit_game
cmp -s "$WORK/game-refused-1.sav" "$WORK/cut.sav" || fail "the refused save was not kept as it was"
cmp -s "$WORK/game-refused-1.replay" "$WORK/cut.replay" || fail "its replay was not kept as it was"
problems=$(save_query check "$SCREEN_W" "$SCREEN_H") || fail "$problems"
echo "ok"
