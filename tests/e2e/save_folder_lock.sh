#!/usr/bin/env bash
# A second game started on the folder of a running one says which folder is
# taken and exits with status 1, touching neither the first game nor its save;
# the first plays on and saves its own game on Escape.
source "$(dirname "$0")/common.bash" "$@"
start_paused_game
cp "$WORK/game.sav" "$WORK/first.sav"
click_at 5 $((SCREEN_H - 5)) 3 # resumes: no star lies near the bottom-left corner

status=0
(cd "$WORK" && exec timeout 60 "$GAME" >"$WORK/second-out.txt" 2>"$WORK/second-err.txt") || status=$?
[ "$status" = 1 ] || fail "the second game ended with status $status, not 1"
grep -qF "$(realpath "$WORK")" "$WORK/second-err.txt" ||
    fail "the second game's message names no folder: $(cat "$WORK/second-err.txt")"
cmp -s "$WORK/game.sav" "$WORK/first.sav" || fail "the second game changed the save"
kill -0 "$GAME_PID" 2>/dev/null || fail "the first game ended"

quit_game
[ "$(save_word tick)" -gt "$NEW_GAME_TICK" ] || fail "the first game's play was not saved"
star_places() { "$PYTHON" "$E2E_DIR/savefile.py" "$1" stars | cut -d' ' -f1-3; }
[ "$(star_places "$WORK/game.sav")" = "$(star_places "$WORK/first.sav")" ] ||
    fail "the saved galaxy is not the first game's"
echo "ok: the second game said: $(cat "$WORK/second-err.txt")"
