#!/usr/bin/env bash
# Runs the page tests and the desktop end-to-end tests N times over, as the test
# command runs them, and prints how many runs of each test failed, with the
# failure lines. With --load, a busy loop keeps one core busy meanwhile, as
# another build would. A test that fails here without a fault is a defect.
# Usage: scripts/repeat-tests.sh N [--load]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-}
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "usage: scripts/repeat-tests.sh N [--load]" >&2; exit 2; }
load=${2:-}
[ -z "$load" ] || [ "$load" = --load ] || { echo "unknown option $load" >&2; exit 2; }

scripts/install-deps.sh
jobs=$(nproc)
cmake --preset test >/dev/null
cmake --build --preset test -j"$jobs" >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs" >/dev/null

logs=$(mktemp -d)
busy=
cleanup() {
    [ -z "$busy" ] || kill "$busy" 2>/dev/null || true
    rm -rf "$logs"
}
trap cleanup EXIT
if [ -n "$load" ]; then
    (while :; do :; done) &
    busy=$!
fi

# ctest prints "NN/MM Test #K: name ....   Passed" or "***Failed" per test.
for ((run = 1; run <= runs; run++)); do
    ctest --preset test -L e2e -LE package -j"$jobs" >"$logs/e2e.$run" 2>&1 || true
    ctest --preset web -E 'web-sim-identity|web-glyphs' >"$logs/web.$run" 2>&1 || true
    failed=$(cat "$logs/e2e.$run" "$logs/web.$run" | grep -c -E 'Test +#[0-9]+: .*(Failed|Timeout|Exception)' || true)
    echo "run $run of $runs: $failed failed"
done

echo
echo "Failed runs per test (of $runs${load:+, one core kept busy}):"
cat "$logs"/*.* | grep -E 'Test +#[0-9]+: ' | sed -E 's/.*Test +#[0-9]+: ([^ ]+) .*(Passed|Failed|Timeout|Exception).*/\1 \2/' |
    awk '{ runs[$1]++; if ($2 != "Passed") failed[$1]++ }
         END { for (t in runs) printf "  %-40s %d of %d\n", t, failed[t], runs[t] }' | sort
echo
echo "Failure lines:"
grep -h -E 'FAIL|timed out|Error:|Assertion' "$logs"/*.* | sort | uniq -c | sort -rn || echo "  none"
