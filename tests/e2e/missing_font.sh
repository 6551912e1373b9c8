#!/usr/bin/env bash
# Without the font the game says so and exits with 1, saving nothing.
source "$(dirname "$0")/common.bash" "$@"
start_xvfb

start_game
wait_for_exit
[ "$EXIT_STATUS" = 1 ] || fail "exit status $EXIT_STATUS without the font"
[ "$(cat "$WORK/err.txt")" = "failed to load font!" ] || fail "unexpected error output"
[ ! -e "$WORK/game.sav" ] || fail "a save was written"
echo "ok"
