#!/usr/bin/env bash
# A first start opens paused without a save; Escape saves and exits with 0; a
# second start resumes from that save.
source "$(dirname "$0")/common.bash" "$@"
start_xvfb
with_font

start_game
wait_for_game
quit_game
# The trace lines are kept on purpose: see CONTRIBUTING.
grep -qx "did not open" "$WORK/out.txt" || fail "no 'did not open' on a first start"
problems=$(save_query check "$SCREEN_W" "$SCREEN_H") || fail "$problems"
[ "$(save_word tick)" = $NEW_GAME_TICK ] || fail "tick moved while paused: $(save_word tick)"
[ "$(save_word game_speed)" = 20 ] || fail "game speed $(save_word game_speed)"

# Mark the save with a game speed a new game never has, so a loaded game shows.
save_query set game_speed 33
cp "$WORK/game.sav" "$WORK/first.sav"

start_game
wait_for_game
quit_game
! grep -q "did not open" "$WORK/out.txt" || fail "the second start found no save"
cmp -s "$WORK/game.sav" "$WORK/first.sav" || fail "a paused resume changed the saved game"
echo "ok"
