#!/usr/bin/env bash
# Watches a match's replay: starhold --replay FILE opens at the match's start
# with every star above its controls, End and Home jump to its end and back,
# Space plays; F1 and H show its own help, which Escape and a click close; C
# shows the marks, kept as the setting the next viewer follows; Escape leaves,
# and the save beside it is never touched. A damaged file is refused with a
# message.
source "$(dirname "$0")/common.bash" "$@"
record_autopilot_match 600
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
wait_for_state '"view":"replay"' "\"tick\":$NEW_GAME_TICK" '"marks":false'
# Where the game states the map and the controls: the lowest star's disc lies above them.
"$PYTHON" - "$E2E_DIR" "$WORK/game.sav" "$WORK/state.json" <<'EOF' || fail "the viewer's controls cover stars"
import json
import sys
sys.path.insert(0, sys.argv[1])
from savefile import Save
state = json.load(open(sys.argv[3]))
pixels = state["mapScale"] * state["zoom"]
lowest = max((s["y"] + s["production"] + 2) * pixels + state["viewTop"]
             for s in Save(sys.argv[2]).fields["stars"])
if lowest > state["controlsTop"]:
    sys.exit("a star reaches down to %g, the controls start at %g" % (lowest, state["controlsTop"]))
EOF
xdotool key F1
wait_for_state '"replayHelp":true'
xdotool key Escape
wait_for_state '"replayHelp":false' '"view":"replay"'
xdotool key h
wait_for_state '"replayHelp":true'
xdotool click 1
wait_for_state '"replayHelp":false'
xdotool key c
wait_for_state '"marks":true'
xdotool key End
wait_for_state "\"tick\":$end_tick"
xdotool key Home
wait_for_state "\"tick\":$NEW_GAME_TICK"
xdotool key space d n l s # play; the game's keys do nothing here
wait_for_state '"view":"replay"'
quit_game
[ "$(md5sum "$WORK/game.sav" "$WORK/game.replay")" = "$saved" ] || fail "watching touched the save"
grep -qx marks=1 "$SETTINGS_FILE" || fail "the marks were not kept: $(cat "$SETTINGS_FILE")"
watch "$WORK/match.starhold-replay"
wait_for_state '"view":"replay"' '"marks":true'
quit_game

head -c 100 "$WORK/match.starhold-replay" >"$WORK/cut.starhold-replay"
status=0
(cd "$WORK" && "$GAME" --replay "$WORK/cut.starhold-replay" >/dev/null 2>"$WORK/err.txt") || status=$?
[ $status = 2 ] || fail "a cut replay was watched (status $status)"
grep -q "cut.starhold-replay: cannot watch: damaged or cut short" "$WORK/err.txt" ||
    fail "no refusal: $(cat "$WORK/err.txt")"
echo "ok: watched ticks $NEW_GAME_TICK to $end_tick"
