#!/usr/bin/env bash
# The rules compiled to WebAssembly play exactly as the native build: for every
# game of the table both simulators write a save, and the two saves must be
# equal byte for byte; the rules signature must be the same line too.
# Usage: sim_identity.sh NATIVE_SIM WASM_SIM_JS
set -euo pipefail
native=$(realpath "$1")
wasm=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
[ -x "$native" ] || { echo "FAIL: no native simulator at $native (build the test preset first)"; exit 1; }

wasm_sim() { node --no-experimental-fetch "$wasm" "$@"; }

failures=0
# Runs both simulators with the arguments and compares their saves.
same_save() {
    local name=$1
    shift
    "$native" "$@" --save "$name.native.sav" >/dev/null || { echo "FAIL: native $*"; failures=$((failures + 1)); return; }
    wasm_sim "$@" --save "$name.wasm.sav" >/dev/null || { echo "FAIL: wasm $*"; failures=$((failures + 1)); return; }
    if cmp -s "$name.native.sav" "$name.wasm.sav"; then
        echo "same: $*"
    else
        echo "FAIL: the saves differ: $*"
        failures=$((failures + 1))
    fi
}

# Clocks, including the extremes of the 64-bit seed.
same_save clock-now --clock 1700000000
same_save clock-zero --clock 0
same_save clock-negative --clock -1
same_save clock-largest --clock 9223372036854775807
# Displays: the galaxy is laid out for the display's size.
same_save display-small --clock 1700000000 --display 800x600 --ticks 5000 --autopilot
same_save display-4k --clock 1700000000 --display 3840x2160 --ticks 5000 --autopilot
same_save display-narrow --clock 42 --display 64x16384 --ticks 3000 --autopilot
# Autopilot and the retreat rule.
same_save idle --clock 99 --ticks 20000
same_save autopilot --clock 99 --ticks 20000 --autopilot
same_save retreat --clock 99 --ticks 20000 --retreat
same_save autopilot-retreat --clock 7 --ticks 20000 --autopilot --retreat
# A long game.
same_save long --clock 1700000000 --ticks 150000 --autopilot
# Today's galaxy: the same for a date on every device, whatever display is named.
same_save daily --daily 2026-12-18
same_save daily-phone --daily 2026-12-18 --display 800x600
same_save daily-played --daily 2000-02-29 --ticks 20000 --autopilot
cmp -s daily.native.sav daily-phone.wasm.sav || { echo "FAIL: the day's galaxy follows the display"; failures=$((failures + 1)); }

# A loaded, crafted save: the long game with its tick just below the 32-bit
# wrap and the fastest fleets, played on from there.
cp long.native.sav crafted.sav
"$native" --set crafted.sav tick -296 # 2^32 - 296 as a signed word
"$native" --set crafted.sav game_speed 1
same_save crafted --clock 3 --load crafted.sav --ticks 20000 --autopilot --retreat

# The match's story, sampled by the same code in both.
for game in "--clock 99 --ticks 20000 --autopilot" "--clock 1700000000 --display 800x600 --ticks 9000"; do
    "$native" $game --save story.native.sav --history story.native.csv >/dev/null
    wasm_sim $game --save story.wasm.sav --history story.wasm.csv >/dev/null
    if cmp -s story.native.csv story.wasm.csv; then
        echo "same story: $game"
    else
        echo "FAIL: the stories differ: $game"
        failures=$((failures + 1))
    fi
done

# The signature games, hashed inside each simulator.
native_signature=$("$native" --signature)
wasm_signature=$(wasm_sim --signature)
if [ "$native_signature" = "$wasm_signature" ]; then
    echo "same: --signature"
else
    echo "FAIL: signatures differ: native '$native_signature', wasm '$wasm_signature'"
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || { echo "$failures of the games differ"; exit 1; }
echo "ok: the WebAssembly simulator wrote the native saves"
