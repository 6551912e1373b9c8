#!/usr/bin/env bash
# The rules' results are frozen: the signature of the fixed games must match the
# line kept in rules_signature.txt. A change that alters a rule on purpose
# updates that file in the same commit and says why.
set -u
sim=$1
expected=$(cat "$2")
actual=$("$sim" --signature) || { echo "FAIL: starhold-sim --signature failed"; exit 1; }
if [ "$actual" != "$expected" ]; then
  echo "FAIL: the rules signature moved"
  echo "kept:   $expected"
  echo "now:    $actual"
  exit 1
fi
echo "rules signature: ok ($actual)"
