#!/usr/bin/env bash
# The command line as a user meets it: help, version, bad options, and a short
# headless run that reaches the race.
set -u
exe=$1
fail() { echo "FAIL: $*"; exit 1; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$exe" --help | grep -q -- '--headless' || fail "--help does not list the options"
"$exe" --version | grep -Eq '^splashway [0-9]' || fail "--version"
"$exe" --frobnicate 2>"$data/err"; [ $? -eq 2 ] || fail "a bad option must exit 2"
grep -q usage "$data/err" || fail "a bad option must print the usage line"
"$exe" --headless --races 0 2>/dev/null; [ $? -eq 2 ] || fail "--races 0 must exit 2"

"$exe" --headless --autoplay --seconds 40 --data-dir "$data/save" >"$data/log" || fail "headless run failed"
for line in "Set game state: Loading" "Set game state: Start" "Set game state: Race" \
            "GameController: Loaded Main scene." "show ads"; do
  grep -qF "[info] $line" "$data/log" || fail "log lacks '$line'"
done
[ "$(grep -c 'loading scene selectCharacter' "$data/log")" -eq 1 ] || fail "selectCharacter must be requested once"
[ -s "$data/save/prefs.json" ] || fail "no preference file written"

"$exe" --headless --mode boat 2>/dev/null; [ $? -eq 2 ] || fail "--mode boat must exit 2"
"$exe" --headless --mode park --autoplay --park-report 60 --seconds 600 --data-dir "$data/park" >"$data/park.log" \
  || fail "headless park run failed"
grep -q "loading scene GameScene" "$data/park.log" || fail "the park run must reach GameScene"
grep '^park t=' "$data/park.log" >"$data/park.lines"
[ "$(wc -l <"$data/park.lines")" -eq 10 ] || fail "the park run must print ten report lines"
awk 'BEGIN { ok = 1; last = -1; served = -1 }
     !/^park t=[0-9]+ location=[0-9]+ level=[0-9]+ coins=[0-9]+ served=[0-9]+$/ { ok = 0 }
     { split($5, c, "="); if (c[2] + 0 <= last) ok = 0; last = c[2] + 0 }
     { split($6, v, "="); if (v[2] + 0 <= served) ok = 0; served = v[2] + 0 }
     END { exit ok ? 0 : 1 }' "$data/park.lines" || fail "park coins and served visitors must rise line by line: $(cat "$data/park.lines")"
"$exe" --headless --mode park --autoplay --park-report 60 --seconds 600 --data-dir "$data/park2" | grep '^park t=' \
  >"$data/park2.lines"
cmp -s "$data/park.lines" "$data/park2.lines" || fail "the same seed must print the same park lines"

SPLASHWAY_ASSETS="$data/none" "$exe" --headless --seconds 5 --data-dir "$data/save" >/dev/null 2>"$data/err"
[ $? -eq 1 ] || fail "missing data must fail"
grep -q "data/" "$data/err" || fail "missing data must name the file"
echo "cli smoke: 2 passed, 0 failed"
