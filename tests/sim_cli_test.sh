#!/usr/bin/env bash
# starhold-sim's contract: same arguments, same file; another clock, another galaxy;
# bad arguments and rejected files exit with status 2; --help and --version
# answer on standard output; --dump shows what --set changed, the save a changed
# word makes still loads, and --set takes every word the usage lists.
# Usage: sim_cli_test.sh SIM VERSION
set -u
sim=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }

"$sim" --clock 1700000000 --ticks 0 --save a.sav || fail "first run"
"$sim" --clock 1700000000 --ticks 0 --save b.sav || fail "second run"
"$sim" --clock 1700000001 --ticks 0 --save c.sav || fail "other clock"
"$sim" --dump a.sav >a.json || fail "the dump refused a save the simulator wrote"
cmp -s a.sav b.sav || fail "same arguments gave different files"
cmp -s a.sav c.sav && fail "another clock gave the same galaxy"

"$sim" --clock 5 --load a.sav --save d.sav || fail "load"
cmp -s a.sav d.sav || fail "load then save changed the world"

"$sim" --help >out.txt 2>err.txt || fail "--help exited with $?"
grep -q '^usage: starhold-sim' out.txt && [ ! -s err.txt ] || fail "--help: no usage on standard output"
[ "$("$sim" --version)" = "starhold-sim $version" ] || fail "--version: $("$sim" --version)"
# The usage names the saved words; each is one --set changes and --dump shows.
words=$(sed -n 's/^ *WORD is one of: //p' out.txt)
[ -n "$words" ] || fail "the usage names no saved word"
value=1000
for word in $words; do
  cp a.sav w.sav
  "$sim" --set w.sav "$word" $((++value)) || fail "--set refused $word, which the usage lists"
  grep -q "^  \"$word\": $value,\?\$" <("$sim" --dump w.sav) || fail "the dump does not show $word set"
done
[ "$(grep -c '^  "[a-z_]*": -\?[0-9]*,\?$' a.json)" = "$(wc -w <<<"$words")" ] ||
  fail "the dump has other saved words than the usage's $words"

cp a.sav e.sav
"$sim" --set e.sav game_speed 7 || fail "set"
grep -q '^  "game_speed": 7,$' <("$sim" --dump e.sav) || fail "the dump does not show the word set"
"$sim" --clock 5 --load e.sav --save f.sav || fail "load after set"
cmp -s e.sav f.sav || fail "a loaded changed save came back different"

for args in "" "--save x.sav" "--clock 1" "--clock x --save x.sav" "--clock 1 --save x.sav --bogus" \
            "--clock 1 --save x.sav --display 100" "--clock 1 --save x.sav --ticks -1" \
            "--dump" "--query" "--query bogus" "--query palette x" "--query pick-point a.sav 0 0 10" \
            "--replay r.replay" "--replay r.replay --clock 1 --save x.sav" "--clock 1 --at 5 --save x.sav"; do
  "$sim" $args 2>err.txt && fail "accepted: $args"
  [ $? -eq 2 ] || fail "status for: $args"
  grep -q '^usage: starhold-sim' err.txt || fail "no usage line for: $args"
done

# The match's story: the same from run to run, thinned to the reserve, and at
# its end the world of the save (the summary's stars and ships per empire).
story="--clock 99 --ticks 6000 --autopilot --save s.sav --summary"
"$sim" $story --history s1.csv --history-file s1.history >summary.txt || fail "history run"
"$sim" $story --history s2.csv >/dev/null || fail "second history run"
cmp -s s1.csv s2.csv || fail "two runs told different stories"
[ -s s1.history ] || fail "no history file"
[ "$(head -n1 s1.csv)" = "tick,empire,stars,ships_on_stars,ships_in_flight,production" ] || fail "CSV header"
[ "$(sed -n 2p s1.csv | cut -d, -f1)" = 10000 ] || fail "the story does not start with the game"
end=$(grep '^tick ' summary.txt | cut -d' ' -f2)
diff <(awk -F, -v t="$end" '$1 == t && $2 > 0 { print "empire " $2 ": stars " $3 " ships " $4 " fleet_ships " $5 }' s1.csv) \
     <(grep '^empire ' summary.txt) >/dev/null || fail "the story's end is not the save's world"

# The replay of a simulated match plays back to its save, or stops at a tick on
# the world a shorter match reaches; a cut one is refused and writes nothing.
"$sim" --clock 7 --ticks 3000 --autopilot --retreat --save r.sav --record r.replay || fail "record run"
"$sim" --replay r.replay --save played.sav || fail "replay run"
cmp -s r.sav played.sav || fail "the replay did not end on its save"
"$sim" --clock 7 --ticks 1200 --autopilot --retreat --save r1200.sav || fail "shorter run"
"$sim" --replay r.replay --at 11200 --save at.sav || fail "replay --at"
cmp -s r1200.sav at.sav || fail "the replay at tick 11200 is not the shorter match's end"
head -c 500 r.replay >cut.replay
"$sim" --replay cut.replay --save cut.sav 2>err.txt && fail "a cut replay was played"
grep -q 'cut.replay: refused: damaged or cut short' err.txt || fail "no refusal: $(cat err.txt)"
[ ! -e cut.sav ] || fail "a refused replay wrote a save"

head -c 1000 a.sav > short.sav
for args in "--clock 1 --load short.sav --save x.sav" "--dump short.sav" "--set short.sav tick 1" \
            "--query in-range short.sav" "--set a.sav stars 1" "--set a.sav tick x"; do
  "$sim" $args 2>err.txt
  [ $? -eq 2 ] || fail "not rejected with status 2: $args"
  grep -q 'short.sav: rejected\|not a' err.txt || fail "no rejection message: $args"
done
cmp -s a.sav b.sav || fail "a rejected --set changed the file"
echo "sim contract: ok"
