#!/usr/bin/env bash
# A logout or shutdown (SIGTERM), Ctrl+C (SIGINT) or a closed terminal
# (SIGHUP) ends the running game as Escape does: it saves, and exits with
# status 0 within a few seconds. On the way, a trace line reaches the log
# file while the game runs, not at exit. Prints how long each signal took.
source "$(dirname "$0")/common.bash" "$@"
start_xvfb
with_font

timings=()
for signal in TERM INT HUP; do
    sim_save "$SCREEN_SIZE" 1700000000
    start_game
    wait_for_game
    # No star is placed within 20 px of the bottom-left corner.
    xdotool mousemove 5 1075
    xdotool click 1 # on the paused map: prints "Game" and stays paused
    xdotool click 3 # resume
    wait_for_state '"screen":"map"' '"paused":false'
    grep -qx Game "$WORK/out.txt" || fail "\"Game\" is not in the log while the game runs"
    sent=$(date +%s.%N)
    kill -s "$signal" "$GAME_PID"
    wait_for_exit
    took=$(awk -v a="$sent" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
    [ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after SIG$signal"
    awk -v t="$took" 'BEGIN { exit !(t <= 5) }' || fail "SIG$signal took $took s"
    tick=$(save_word tick)
    [ "$tick" -gt $NEW_GAME_TICK ] || fail "SIG$signal: the save holds tick $tick, not a later one"
    timings+=("SIG$signal=${took}s,tick=$tick")
done
echo "ok: ${timings[*]}"
