#!/usr/bin/env bash
# The batched map drawing against the plain calls on a real GL display: runs
# the interface tests that need one (the build's starhold-tests-ui, named by
# STARHOLD_UI_TESTS).
source "$(dirname "$0")/common.bash" "$@"
start_xvfb
with_font
cd "$WORK"
"$STARHOLD_UI_TESTS" --gtest_filter='*OnDisplay*' >"$WORK/out.txt" 2>&1 ||
    fail "the batched drawing differs from the plain calls on the display"
grep -q 'SKIPPED' "$WORK/out.txt" && fail "the display tests were skipped"
grep -q 'PASSED  \] [1-9]' "$WORK/out.txt" || fail "no display test ran"
echo "ok"
