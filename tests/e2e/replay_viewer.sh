#!/usr/bin/env bash
# Watches a match's replay: starhold --replay FILE opens at the match's start,
# End and Home jump to its end and back, Space plays; Escape leaves, and the
# save beside it is never touched. A damaged file is refused with a message.
source "$(dirname "$0")/common.bash" "$@"
start_xvfb
with_font
start_game
wait_for_game
click_at 5 $((SCREEN_H - 5)) 3 # a right click on empty space starts the game
wait_for_state '"paused":false'
xdotool key d
deadline=$((SECONDS + 60))
while [ "$(state_field tick)" -lt $((NEW_GAME_TICK + 600)) ]; do
    [ $SECONDS -lt $deadline ] || fail "the game did not run 600 ticks within 60 s"
    sleep 0.05
done
quit_game
end_tick=$(save_word tick)
cp "$WORK/game.replay" "$WORK/match.starhold-replay"
saved=$(md5sum "$WORK/game.sav" "$WORK/game.replay")

watch() {
    rm -f "$WORK/state.json"
    (cd "$WORK" && exec env --default-signal STARHOLD_STATE_FILE="$WORK/state.json" "$GAME" \
        --replay "$1" >"$WORK/out.txt" 2>"$WORK/err.txt") &
    GAME_PID=$!
}
watch "$WORK/match.starhold-replay"
wait_for_state '"view":"replay"' "\"tick\":$NEW_GAME_TICK"
xdotool key End
wait_for_state "\"tick\":$end_tick"
xdotool key Home
wait_for_state "\"tick\":$NEW_GAME_TICK"
xdotool key space d n l s # play; the game's keys do nothing here
wait_for_state '"view":"replay"'
quit_game
[ "$(md5sum "$WORK/game.sav" "$WORK/game.replay")" = "$saved" ] || fail "watching touched the save"

head -c 100 "$WORK/match.starhold-replay" >"$WORK/cut.starhold-replay"
status=0
(cd "$WORK" && "$GAME" --replay "$WORK/cut.starhold-replay" >/dev/null 2>"$WORK/err.txt") || status=$?
[ $status = 2 ] || fail "a cut replay was watched (status $status)"
grep -q "cut.starhold-replay: cannot watch: damaged or cut short" "$WORK/err.txt" ||
    fail "no refusal: $(cat "$WORK/err.txt")"
echo "ok: watched ticks $NEW_GAME_TICK to $end_tick"
