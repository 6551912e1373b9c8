#!/usr/bin/env bash
# Today's galaxy: starhold --daily DATE plays that day's galaxy in daily/DATE
# beside the player's save, whose files it never touches; it starts from the
# simulator's galaxy for that day, byte for byte, and its replay leads to its
# save. A daily whose match ends keeps its result line and link in result.txt
# there; the link is checked as it opens, by the game and the simulator
# alike, and the same link with an edited result, or claiming another day's
# galaxy, is refused.
source "$(dirname "$0")/common.bash" "$@"
DATE=2026-12-18
FOLDER="$WORK/daily/$DATE"

# The player's own game, which the daily must leave as it is.
"$STARHOLD_SIM" --clock 5 --ticks 600 --save "$WORK/game.sav" --record "$WORK/game.replay" \
    --history-file "$WORK/game.history" || fail "the simulator made no game of the player's"
own=$(md5sum "$WORK"/game.*)

play_daily() {
    rm -f "$WORK/state.json"
    (cd "$WORK" && exec env --default-signal STARHOLD_STATE_FILE="$WORK/state.json" "$GAME" \
        --daily "$DATE" >"$WORK/out.txt" 2>"$WORK/err.txt") &
    GAME_PID=$!
}

start_xvfb
with_font
play_daily
wait_for_game
click_at 5 $((SCREEN_H - 5)) 3 # a right click on empty space starts the game
wait_for_state '"paused":false'
xdotool key d
deadline=$((SECONDS + 60))
while [ "$(state_field tick)" -lt $((NEW_GAME_TICK + 300)) ]; do
    [ $SECONDS -lt $deadline ] || fail "the daily did not run 300 ticks within 60 s"
    sleep 0.05
done
quit_game
[ "$(md5sum "$WORK"/game.*)" = "$own" ] || fail "the daily touched the player's own game"
for file in game.sav game.replay game.history; do
    [ -s "$FOLDER/$file" ] || fail "the daily kept no $file in its folder"
done
"$STARHOLD_SIM" --daily "$DATE" --save "$WORK/made.sav" || fail "the simulator made no daily galaxy"
"$STARHOLD_SIM" --replay "$FOLDER/game.replay" --at "$NEW_GAME_TICK" --save "$WORK/start.sav" ||
    fail "the daily's replay was refused"
cmp -s "$WORK/made.sav" "$WORK/start.sav" || fail "the daily did not start from the day's galaxy"
"$STARHOLD_SIM" --replay "$FOLDER/game.replay" --save "$WORK/end.sav" ||
    fail "the daily's replay does not lead to its save"
cmp -s "$WORK/end.sav" "$FOLDER/game.sav" || fail "the daily's replay leads to another save"

# A match of the day's galaxy under the autopilot, kept a tick before its
# end as the daily's save: the game, resumed there, sees the match end.
ended=$("$STARHOLD_SIM" --daily "$DATE" --autopilot --ticks 1000000 --until-end \
    --save "$WORK/ended.sav") || fail "the simulator did not play the daily"
[[ $ended == "$DATE: "* ]] || fail "the simulator's daily did not end: $ended"
end_tick=$("$STARHOLD_SIM" --dump "$WORK/ended.sav" | "$PYTHON" -c 'import json,sys; print(json.load(sys.stdin)["tick"])')
"$STARHOLD_SIM" --daily "$DATE" --autopilot --ticks $((end_tick - NEW_GAME_TICK - 1)) \
    --save "$FOLDER/game.sav" --record "$FOLDER/game.replay" \
    --history-file "$FOLDER/game.history" >/dev/null || fail "the simulator kept no daily"
play_daily
wait_for_game
xdotool key d
click_at 5 $((SCREEN_H - 5)) 3
deadline=$((SECONDS + 60))
until [ -s "$FOLDER/result.txt" ]; do
    [ $SECONDS -lt $deadline ] || fail "the daily's end kept no result within 60 s"
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its daily's result"
    sleep 0.05
done
xdotool key Escape # closes the end's view
wait_for_state '"view":"none"'
quit_game
[ "$(md5sum "$WORK"/game.*)" = "$own" ] || fail "the daily touched the player's own game"
line=$(sed -n 1p "$FOLDER/result.txt")
link=$(sed -n 2p "$FOLDER/result.txt")
[[ $line =~ ^$DATE:\ (victory|defeat)\ in\ ([0-9]+:[0-9][0-9]),\ [0-9]+\ stars?\ held$ ]] ||
    fail "not a result line: $line"
checked="Checked: ${BASH_REMATCH[1]} in ${BASH_REMATCH[2]}"
grep -qxF "$line" "$WORK/out.txt" || fail "the result line was not printed"
[[ $link == *"#r="*"&d=$DATE"_* ]] || fail "the result's link holds no result: ${link:0:80}"

said=$("$STARHOLD_SIM" --replay "$link" --save "$WORK/from-link.sav") ||
    fail "the simulator refused the result's link"
[ "$said" = "$checked" ] || fail "the simulator said \"$said\", not \"$checked\""
cmp -s "$WORK/from-link.sav" "$FOLDER/game.sav" || fail "the link leads to another save"

start_game "$link"
wait_for_state '"view":"replay"' "\"replayChecked\":\"$checked\""
quit_game

# A check plays the whole match first, so a refusal comes after a while; a
# viewer that opens instead fails at once.
refused() { # link, the start of the line the error stream must hold, what the link is
    local line
    start_game "$1"
    until ! kill -0 "$GAME_PID" 2>/dev/null; do
        if [[ $(cat "$WORK/state.json" 2>/dev/null) == *'"view":"replay"'* ]]; then
            quit_game
            fail "$3 was watched"
        fi
        sleep 0.1
    done
    wait_for_exit
    [ "$EXIT_STATUS" = 2 ] || fail "$3 was not refused (status $EXIT_STATUS)"
    while IFS= read -r line; do [[ $line == "$2"* ]] && return 0; done <"$WORK/err.txt"
    fail "$3 is not refused with \"$2\": $(cat "$WORK/err.txt")"
}
replay=${link%&d=*} result=${link##*&d=${DATE}_}
stars=${result##*_}
refused "$replay&d=${DATE}_${result%_*}_$((stars == 200 ? 199 : stars + 1))" \
    "Not checked: its result line says" "a link with its stars edited"
refused "$replay&d=2026-12-19_$result" \
    "Not checked: its replay does not start from 2026-12-19's galaxy" "a link claiming another day"
refused "$replay&d=2026-12-1_$result" "This link's result line is damaged" "a damaged result"
echo "ok: the daily kept to daily/$DATE; \"$line\" checked from its ${#link}-character link; three links refused"
