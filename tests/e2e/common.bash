# Shared by the end-to-end scripts: runs the real game under a private Xvfb
# display in a temporary working folder and drives it with xdotool.
# Usage from a script: source common.bash "$@"  (arguments: game binary, font file)
# The build's other programs come in the environment, as the test runner names
# them: STARHOLD_SIM (the simulator, which savefile.py runs too) and, for the
# scripts that click on panels, STARHOLD_PANEL_GEOMETRY.
set -euo pipefail

GAME=$(realpath "$1")
FONT=$(realpath "$2")
E2E_DIR=$(dirname "$(realpath "${BASH_SOURCE[0]}")")

# The system interpreter starts in a tenth of the time a version manager's shim takes.
PYTHON=$(command -v /usr/bin/python3 || command -v python3)
NEW_GAME_TICK=$("$PYTHON" "$E2E_DIR/savefile.py" constant NEW_GAME_TICK)

# The Mesa GL driver leaks a little at exit and is unloaded before the leak
# report can name it; the game's own code allocates nothing during play.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

WORK=$(mktemp -d)
# The game's settings live here, never in the real home; they say the first
# start's hint has gone, as for a player who has played before
# (fresh_settings makes a first start).
export XDG_CONFIG_HOME="$WORK/config"
mkdir -p "$XDG_CONFIG_HOME/starhold"
echo hint_shown=1 >"$XDG_CONFIG_HOME/starhold/settings"
fresh_settings() { rm -rf "$XDG_CONFIG_HOME"; }
SETTINGS_FILE="$XDG_CONFIG_HOME/starhold/settings"
XVFB_PID=
GAME_PID=
SCREEN_SIZE=
SCREEN_W=
SCREEN_H=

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
# never clash. It must not reset when its last client leaves, as an X server
# does by default: a screenshot taken while the game starts would leave it
# clientless for a moment, and the game connecting during the reset finds no
# server ("cannot install the mouse"). Optional argument: the screen size,
# 1920x1080 by default.
start_xvfb() {
    SCREEN_SIZE=${1:-1920x1080}
    SCREEN_W=${SCREEN_SIZE%x*}
    SCREEN_H=${SCREEN_SIZE#*x}
    rm -f "$WORK/display"
    Xvfb -displayfd 3 -noreset -screen 0 "${SCREEN_SIZE}x24" -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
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

stop_xvfb() {
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
}

with_font() { cp "$FONT" "$WORK/DejaVuSans.ttf"; }

# A script's background jobs start with Ctrl+C ignored, and the game keeps a
# signal ignored; it starts here as from a terminal, every signal at its default.
# The game states what its interface is doing in STARHOLD_STATE_FILE (see
# wait_for_state), and writes what it says in STARHOLD_SPOKEN_FILE (see wait_to_hear).
# Arguments go to the game as the desktop entry passes them (a replay's link, say).
start_game() {
    rm -f "$WORK/state.json" "$WORK/spoken.txt"
    (cd "$WORK" && exec env --default-signal STARHOLD_STATE_FILE="$WORK/state.json" \
        STARHOLD_SPOKEN_FILE="$WORK/spoken.txt" "$GAME" "$@" >"$WORK/out.txt" 2>"$WORK/err.txt") &
    GAME_PID=$!
}

# Waits until the game states a state with every "field":value given, as JSON
# text (wait_for_state '"screen":"dispatch"' '"paused":false'); fails after 60 s.
wait_for_state() {
    local deadline=$((SECONDS + 60)) state wanted missing
    while [ $SECONDS -lt $deadline ]; do
        state=$(cat "$WORK/state.json" 2>/dev/null) || state=
        missing=
        for wanted in "$@"; do [[ $state == *"$wanted"[,}]* ]] || missing=1; done
        [ -n "$missing" ] || return 0
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while waiting for $*"
        sleep 0.05
    done
    fail "the game did not reach $* within 60 s: ${state:-no state}"
}

# Waits until the game has said a line matching the glob $2 after its first
# $1 lines (HEARD_LINES after the last wait, 0 for all); sets HEARD, the line,
# and HEARD_LINES, the lines said up to it. Fails after 60 s.
wait_to_hear() {
    local after=$1 wanted=$2 deadline=$((SECONDS + 60)) line count
    while [ $SECONDS -lt $deadline ]; do
        count=0
        while IFS= read -r line; do
            count=$((count + 1))
            if [ $count -gt "$after" ] && [[ $line == $wanted ]]; then
                HEARD=$line
                HEARD_LINES=$count
                return 0
            fi
        done < <(cat "$WORK/spoken.txt" 2>/dev/null)
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before saying $wanted"
        sleep 0.05
    done
    fail "the game did not say $wanted within 60 s; it said: $(cat "$WORK/spoken.txt" 2>/dev/null)"
}

# Whether two pixel positions lie within 2 of each other (a drawn edge's rounding).
near() { [ $(($1 - $2)) -le 2 ] && [ $(($2 - $1)) -le 2 ]; }

# A number of the game's stated state: state_field panelX.
state_field() {
    sed -E "s/.*\"$1\":(-?[0-9]+).*/\1/" "$WORK/state.json"
}

# A new game from clock second $2 made for a $1 (WxH) display, unplayed, as
# game.sav for the game to load; written by the simulator beside the game.
sim_save() {
    "$STARHOLD_SIM" --clock "$2" --display "$1" --save "$WORK/game.sav" ||
        fail "the simulator wrote no save"
}

# Waits until the game has drawn its first frame (the speed figure in the
# top-left corner shows), so its event sources are registered; then puts the
# pointer on the window, which gives it the keyboard (there is no window manager),
# and whose move event tells the game where the pointer is.
# Sets FIRST_FRAME_SECONDS.
wait_for_game() {
    local started=$SECONDS
    local deadline=$((SECONDS + 120)) # generous: the machine may be busy with other builds
    local corner
    while [ $SECONDS -lt $deadline ]; do
        if ! kill -0 "$GAME_PID" 2>/dev/null; then
            wait_for_exit
            fail "the game ended with status $EXIT_STATUS before its first frame"
        fi
        # Read whole before searching: a grep -q that stops at the first match
        # would kill import with SIGPIPE, and pipefail would count that as a miss.
        corner=$(import -silent -window root -crop 40x20+0+0 txt:- 2>/dev/null) || true
        if [[ $corner == *'#FAFAFA'* ]]; then
            FIRST_FRAME_SECONDS=$((SECONDS - started))
            xdotool mousemove $((SCREEN_W / 2)) $((SCREEN_H / 2))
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

# Presses Escape, which the game takes after every input sent before it (one
# event per frame); the game must then save and end with status 0.
quit_game() {
    xdotool key Escape
    wait_for_exit
    [ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after Escape"
}

# Key S in a game started without a save file, then waits until the file is
# there (it is written aside and renamed, so once there it is whole).
save_now() {
    [ ! -e "$WORK/game.sav" ] || fail "save_now needs a start without a save file"
    xdotool key s
    local deadline=$((SECONDS + 60))
    while [ ! -e "$WORK/game.sav" ]; do
        [ $SECONDS -lt $deadline ] || fail "key S wrote no save within 60 s"
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before saving"
        sleep 0.1
    done
}

# A press and release of BUTTON (1 left, 3 right) at X Y. The game picks stars
# by the last pointer move, so the pointer is moved there first.
click_at() { xdotool mousemove "$1" "$2" click "$3"; }

# Questions about the save file; see savefile.py for the commands.
save_query() { "$PYTHON" "$E2E_DIR/savefile.py" "$WORK/game.sav" "$@"; }

save_word() { save_query word "$1"; }

# The panels' sizes and their controls' areas, relative to the panel's corner,
# as the game states them: "panel_geometry dispatch digit 3" prints "left right
# top bottom" (names in tools/panel_geometry.cpp), "panel_geometry dispatch size"
# prints "width height".
panel_geometry() {
    "${STARHOLD_PANEL_GEOMETRY:?is not set: name starhold-panel-geometry of a native build}" |
        awk -v key="$* " 'index($0, key) == 1 { print substr($0, length(key) + 1); found = 1 }
                          END { exit !found }'
}

# "x y": the centre of a panel's control, relative to the panel's corner.
panel_control_centre() {
    local area
    area=($(panel_geometry "$@")) || return 1
    echo $(((area[0] + area[1]) / 2)) $(((area[2] + area[3]) / 2))
}

# Questions about what the display shows now; see screen.py for the commands.
screen_query() {
    import -silent -window root -depth 8 "rgb:$WORK/screen.rgb" || fail "no screenshot"
    "$PYTHON" "$E2E_DIR/screen.py" "$WORK/screen.rgb" "$SCREEN_W" "$SCREEN_H" "$@"
}

# The save holds one fleet only: the player's, $4 ships toward star $3, taken
# from star $1, which held $2 ships before.
expect_only_fleet() {
    local fleets source_after
    fleets=$(save_query fleets | cut -d' ' -f2-)
    [ "$fleets" = "1 $3 $4" ] || fail "fleets (owner target ships): '$fleets'"
    source_after=($(save_star "$1"))
    [ "${source_after[3]}" = $(($2 - $4)) ] ||
        fail "star $1 holds ${source_after[3]} ships, not $2 - $4"
}

# "x y owner ships" of star $1.
save_star() { save_query stars | awk -v i="$1" '$1 == i { print $2, $3, $4, $5 }'; }

# A new game under Xvfb, paused and saved at once so the script can read its
# stars. Sets CAPITAL, the player's capital, and CAPITAL_AT, "x y" where a
# click picks it.
start_paused_game() {
    start_xvfb
    with_font
    start_game
    wait_for_game
    save_now
    CAPITAL=$(save_query capital 1)
    CAPITAL_AT=$(save_query point "$CAPITAL" "$SCREEN_W" "$SCREEN_H")
}

# A match recorded under the autopilot: the game started on Xvfb, run by a
# right click on empty space, played by D for TICKS ticks, then quit (which
# saves it and its replay).
record_autopilot_match() {
    local ticks=$1 deadline
    start_xvfb
    with_font
    start_game
    wait_for_game
    click_at 5 $((SCREEN_H - 5)) 3 # a right click on empty space starts the game
    wait_for_state '"paused":false'
    xdotool key d
    deadline=$((SECONDS + 60))
    while [ "$(state_field tick)" -lt $((NEW_GAME_TICK + ticks)) ]; do
        [ $SECONDS -lt $deadline ] || fail "the game did not run $ticks ticks within 60 s"
        sleep 0.05
    done
    quit_game
}

# What the game's window tells a dock: the class of the desktop entry $1 (its
# StartupWMClass, which names the entry itself) and, unless $2 is "none", the
# icon of the PNG $2, at its size.
expect_window_identity() {
    local entry=$1 icon=$2 class window icon_property
    class=$(sed -n 's/^StartupWMClass=//p' "$entry")
    [ "$class" = "$(basename "$entry" .desktop)" ] || fail "the entry's StartupWMClass '$class' is not its name"
    window=$(xdotool search --pid "$GAME_PID") || fail "no window of the game's"
    [ "$(xprop -id "$window" WM_CLASS)" = "WM_CLASS(STRING) = \"$class\", \"$class\"" ] ||
        fail "the window's class is not $class: $(xprop -id "$window" WM_CLASS)"
    # The icon's property: its width, its height, then its pixels.
    icon_property=$(xprop -id "$window" -notype 32c _NET_WM_ICON)
    if [ "$icon" = none ]; then
        [[ $icon_property != "_NET_WM_ICON = "* ]] || fail "the window has an icon"
    else
        [[ $icon_property == "_NET_WM_ICON = $(identify -format '%w, %h' "$icon"), "* ]] ||
            fail "the window's icon is not $icon"
    fi
}
