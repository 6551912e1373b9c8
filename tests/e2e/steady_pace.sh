#!/usr/bin/env bash
# On a display whose flips never wait (Xvfb), the running game still advances
# at most 60 ticks a second (65 allows for timing the saves from outside),
# measured over 5 s between two saves. How far below 60 a busy machine may
# hold it, and how a stall is made up, is the pace's own test
# (tests/desktop_steady_pace_test.cpp), on a clock of its own. Prints the figure.
source "$(dirname "$0")/common.bash" "$@"
start_paused_game

# S, then waits for the save it writes (a new file renamed over the old one);
# prints the time S was sent, the time the save was seen and the saved tick.
timed_save() {
    local old sent
    old=$(stat -c %i "$WORK/game.sav")
    sent=$(date +%s.%N)
    xdotool key s
    local deadline=$((SECONDS + 60))
    while [ "$(stat -c %i "$WORK/game.sav")" = "$old" ]; do
        [ $SECONDS -lt $deadline ] || fail "key S wrote no save within 60 s"
        sleep 0.05
    done
    echo "$sent $(date +%s.%N) $(save_word tick)"
}

# No star is placed within 20 px of the bottom-left corner: a right click there resumes.
click_at 5 $((SCREEN_H - 5)) 3
read -r started _ first < <(timed_save)
[ "$first" -gt "$NEW_GAME_TICK" ] || fail "the game did not resume (tick $first)"
sleep 5
read -r _ ended last < <(timed_save)
quit_game
# From S sent to its save seen: the ticks between the saves were played within it.
rate=$(awk -v n=$((last - first)) -v a="$started" -v b="$ended" 'BEGIN { printf "%.1f", n / (b - a) }')
awk -v r="$rate" 'BEGIN { exit !(r > 0 && r <= 65) }' || fail "$rate ticks per second: not running, or faster than 60"
echo "ok: $rate ticks per second"
