#!/usr/bin/env bash
# Runs the frame benchmark on private Xvfb displays, in a fresh folder holding
# the font: by default on a 1920x1080 screen, then on a 3840x2160 one at scale 1
# and at scale 2 (as a HiDPI desktop plays), and prints each scene's medians and
# p90s side by side with their ratios: scale 2 against scale 1 on the same
# device pixels, the others against the first run.
# Usage: [BENCH=binary] [STARHOLD_SIM=simulator] scripts/bench-frame.sh [--at WxH@S]... [--passes N] [scene names...]
# (default binary and simulator: the release build's, build/starhold-bench-frame
# and build/starhold-sim, built here; each --at is one run, replacing the
# default three; with names, only those scenes and the floor run)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
runs=()
passes=()
while [ $# -gt 0 ]; do
    case $1 in
    --at)
        [[ ${2:-} =~ ^[0-9]+x[0-9]+@[0-9.]+$ ]] || { echo "usage: --at WxH@S, as 3840x2160@2" >&2; exit 2; }
        runs+=("$2")
        shift 2
        ;;
    --passes)
        passes=(--passes "${2:?--passes needs a number}")
        shift 2
        ;;
    *) break ;;
    esac
done
[ ${#runs[@]} -gt 0 ] || runs=(1920x1080@1 3840x2160@1 3840x2160@2)

"$repo/scripts/install-deps.sh" >&2 # Xvfb and the build's libraries
# What is not given comes from the release build, made here.
targets=()
[ -n "${BENCH:-}" ] || targets+=(starhold-bench-frame)
[ -n "${STARHOLD_SIM:-}" ] || targets+=(starhold-sim) # tests/e2e/common.bash asks it the game's numbers
if [ ${#targets[@]} -gt 0 ]; then
    (cd "$repo" && cmake --preset release && cmake --build --preset release -j"$(nproc)" \
        --target "${targets[@]}") >/dev/null
fi
bench="${BENCH:-$repo/build/starhold-bench-frame}"
export STARHOLD_SIM="${STARHOLD_SIM:-$repo/build/starhold-sim}"
source "$repo/tests/e2e/common.bash" "$bench" "$repo/assets/DejaVuSans.ttf"
with_font
cd "$WORK"
for run in "${runs[@]}"; do
    start_xvfb "${run%@*}"
    STARHOLD_SCALE=${run#*@} "$GAME" "${passes[@]}" "$@" | tee "$WORK/figures.$run"
    stop_xvfb
    grep -q "^display ${run%@*} scale ${run#*@}," "$WORK/figures.$run" &&
        grep -Eq '^floor +[0-9.]+ ' "$WORK/figures.$run" || fail "no figures on $run"
    echo
done

# Each run's table: "display WxH scale S, ..." then "scene median p10 p90 ...".
echo "median / p90 ms    $(printf '%-22s' "${runs[@]}")"
scenes=$(awk '$2 ~ /^[0-9.]+$/ { print $1 }' "$WORK/figures.${runs[0]}")
figure() { awk -v scene="$2" -v column="$3" '$1 == scene { print $column }' "$WORK/figures.$1"; }
for scene in $scenes; do
    line=$(printf '%-18s' "$scene")
    for run in "${runs[@]}"; do
        line+=$(printf ' %-21s' "$(figure "$run" "$scene" 2) / $(figure "$run" "$scene" 4)")
    done
    echo "$line"
done
echo
echo "ratios (median / p90)"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
for run in "${runs[@]:1}"; do
    # A scaled run against scale 1 on the same device pixels, if that ran; the rest against the first.
    against=${runs[0]}
    [ "${run#*@}" = 1 ] || [ ! -f "$WORK/figures.${run%@*}@1" ] || against="${run%@*}@1"
    for scene in $scenes; do
        echo "  $scene $run / $against: $(ratio "$(figure "$run" "$scene" 2)" "$(figure "$against" "$scene" 2)")x" \
            "/ $(ratio "$(figure "$run" "$scene" 4)" "$(figure "$against" "$scene" 4)")x"
    done
done
