#!/usr/bin/env bash
# On a display whose flips never wait (Xvfb), the running game still advances
# 60 ticks a second, give or take 5, measured over 5 s between two saves.
# Prints the figure.
source "$(dirname "$0")/common.bash" "$@"
start_paused_game

# S, then waits for the save it writes (a new file renamed over the old one);
# prints the time S was sent and the saved tick.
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
    echo "$sent $(save_word tick)"
}

# No star is placed within 20 px of the bottom-left corner: a right click there resumes.
click_at 5 $((SCREEN_H - 5)) 3
sleep 1
read -r started first < <(timed_save)
[ "$first" -gt "$NEW_GAME_TICK" ] || fail "the game did not resume (tick $first)"
sleep 5
read -r ended last < <(timed_save)
quit_game
rate=$(awk -v n=$((last - first)) -v a="$started" -v b="$ended" 'BEGIN { printf "%.1f", n / (b - a) }')
awk -v r="$rate" 'BEGIN { exit !(r >= 55 && r <= 65) }' || fail "$rate ticks per second, not 60 ± 5"
echo "ok: $rate ticks per second"
