# Shared by the end-to-end scripts: runs the real game under a private Xvfb
# display in a temporary working folder and drives it with xdotool.
# Usage from a script: source common.bash "$@"  (arguments: game binary, font file)
set -euo pipefail

GAME=$(realpath "$1")
FONT=$(realpath "$2")
SAVE_SIZE=333592
TICK_OFFSET=333584
SPEED_OFFSET=333580

# The Mesa GL driver leaks a little at exit and is unloaded before the leak
# report can name it; the game's own code allocates nothing during play.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

WORK=$(mktemp -d)
XVFB_PID=
GAME_PID=

cleanup() {
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then kill "$GAME_PID"; fi
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for f in "$WORK"/out.txt "$WORK"/err.txt; do
        [ -f "$f" ] && { echo "--- $f" >&2; cat "$f" >&2; }
    done
    exit 1
}

# Xvfb picks a free display number itself and reports it, so parallel tests
# never clash. Optional argument: the screen size, 1920x1080 by default.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${1:-1920x1080}x24" -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
    XVFB_PID=$!
    local deadline=$((SECONDS + 20))
    while [ $SECONDS -lt $deadline ]; do
        if [ -s "$WORK/display" ]; then
            export DISPLAY=":$(head -n1 "$WORK/display")"
            return 0
        fi
        sleep 0.1
    done
    fail "Xvfb did not start within 20 s"
}

with_font() { cp "$FONT" "$WORK/DejaVuSans.ttf"; }

start_game() {
    (cd "$WORK" && exec "$GAME" >"$WORK/out.txt" 2>"$WORK/err.txt") &
    GAME_PID=$!
}

# Waits until the game has drawn its first frame (the speed figure in the
# top-left corner shows), so its event sources are registered; then puts the
# pointer on the window, which gives it the keyboard (there is no window manager).
wait_for_game() {
    local deadline=$((SECONDS + 120)) # generous: the machine may be busy with other builds
    while [ $SECONDS -lt $deadline ]; do
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its first frame"
        if import -silent -window root -crop 40x20+0+0 txt:- 2>/dev/null | grep -q '#FAFAFA'; then
            xdotool mousemove 960 540
            sleep 0.2
            return 0
        fi
        sleep 0.5
    done
    fail "no first frame within 120 s"
}

# Sets EXIT_STATUS once the game has ended; fails after 60 s. (Not to be run
# in a subshell, which could not wait for the game.)
wait_for_exit() {
    local deadline=$((SECONDS + 60))
    while [ $SECONDS -lt $deadline ]; do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            EXIT_STATUS=0
            wait "$GAME_PID" || EXIT_STATUS=$?
            GAME_PID=
            return 0
        fi
        sleep 0.1
    done
    fail "the game did not end within 60 s"
}

# Reads a little-endian 32-bit word of the save file.
save_word() { od -An -tu4 -j"$1" -N4 "$WORK/game.sav" | tr -d ' '; }

# Prints "x y owner" of every star in the save file, one line per star in index order.
save_stars() {
    for i in $(seq 0 199); do
        local at=$((40 * i + 12))
        echo "$(od -An -tf4 -j$at -N8 "$WORK/game.sav") $(od -An -td4 -j$((at + 8)) -N4 "$WORK/game.sav")"
    done
}

save_size() { stat -c %s "$WORK/game.sav"; }
