#!/usr/bin/env bash
# starhold-sim's contract: same arguments, same file; another clock, another galaxy;
# bad arguments and rejected files exit with status 2.
set -u
sim=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }

"$sim" --clock 1700000000 --ticks 0 --save a.sav || fail "first run"
"$sim" --clock 1700000000 --ticks 0 --save b.sav || fail "second run"
"$sim" --clock 1700000001 --ticks 0 --save c.sav || fail "other clock"
[ "$(stat -c %s a.sav)" = 333592 ] || fail "size $(stat -c %s a.sav)"
cmp -s a.sav b.sav || fail "same arguments gave different files"
cmp -s a.sav c.sav && fail "another clock gave the same galaxy"

"$sim" --clock 5 --load a.sav --save d.sav || fail "load"
cmp -s a.sav d.sav || fail "load then save changed the world"

for args in "" "--save x.sav" "--clock 1" "--clock x --save x.sav" "--clock 1 --save x.sav --bogus" \
            "--clock 1 --save x.sav --display 100" "--clock 1 --save x.sav --ticks -1"; do
  "$sim" $args 2>err.txt && fail "accepted: $args"
  [ $? -eq 2 ] || fail "status for: $args"
  grep -q '^usage: starhold-sim' err.txt || fail "no usage line for: $args"
done

head -c 1000 a.sav > short.sav
"$sim" --clock 1 --load short.sav --save x.sav 2>err.txt
[ $? -eq 2 ] || fail "short file not rejected with status 2"
grep -q 'short.sav: rejected' err.txt || fail "no rejection message"
echo "sim contract: ok"
