#!/usr/bin/env bash
# A first start opens paused without a save; Escape saves and exits with 0; a
# second start resumes from that save.
source "$(dirname "$0")/common.bash" "$@"
start_xvfb
with_font

start_game
wait_for_game
xdotool key Escape
wait_for_exit
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after Escape"
grep -qx "did not open" "$WORK/out.txt" || fail "no 'did not open' on a first start"
[ "$(save_size)" = "$SAVE_SIZE" ] || fail "game.sav is $(save_size) bytes"
[ "$(save_word $TICK_OFFSET)" = 10000 ] || fail "tick moved while paused: $(save_word $TICK_OFFSET)"
[ "$(save_word $SPEED_OFFSET)" = 20 ] || fail "game speed $(save_word $SPEED_OFFSET)"

# Mark the save with a game speed a new game never has, so a loaded game shows.
printf '\x21\x00\x00\x00' | dd of="$WORK/game.sav" bs=1 seek=$SPEED_OFFSET conv=notrunc status=none
cp "$WORK/game.sav" "$WORK/first.sav"

start_game
wait_for_game
xdotool key Escape
wait_for_exit
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after the second Escape"
! grep -q "did not open" "$WORK/out.txt" || fail "the second start found no save"
cmp -s "$WORK/game.sav" "$WORK/first.sav" || fail "a paused resume changed the saved game"
echo "ok"
