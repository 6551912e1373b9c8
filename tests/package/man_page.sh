#!/usr/bin/env bash
# The man page renders with every groff warning on and draws none, and has
# the sections a reader looks for.
# Usage: man_page.sh PAGE SECTION...
set -euo pipefail
page=$1
shift
fail() { echo "FAIL: $*" >&2; exit 1; }

rendered=$(MANWIDTH=80 man --warnings=w -l "$page" 2>&1 >/dev/null) || fail "man failed: $rendered"
[ -z "$rendered" ] || fail "warnings: $rendered"
rendered=$(MANWIDTH=80 man -l "$page" 2>/dev/null)
for section in "$@"; do
    grep -qx "$section" <<<"$rendered" || fail "no section $section"
done
echo "ok"
