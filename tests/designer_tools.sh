#!/usr/bin/env bash
# The designer's tools from the command line: a run report with its table and
# plot, and a recorded run that replays to the same state.
set -u
exe=$1
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$exe" --headless --autoplay --races 3 --bot casual --seed 5 --data-dir "$tmp/a" --report "$tmp/report" \
  --record "$tmp/run.rec" --log-level error >"$tmp/out" || fail "the recorded run failed"
csv=$tmp/report/races.csv
[ "$(wc -l <"$csv")" -eq 4 ] || fail "races.csv needs a header and three rows"
head -1 "$csv" | grep -q '^race,track_level,place,racers,points,doubled,total,' || fail "races.csv header"
awk -F, '{ if (NF != 16) exit 1 }' "$csv" || fail "every row of races.csv has 16 columns"
svg=$tmp/report/report.svg
[ "$(grep -c '<g class="series"' "$svg")" -eq 3 ] || fail "report.svg needs three series"
for name in "track level" "points balance" "win rate"; do grep -q "data-name=\"$name" "$svg" || fail "no $name series"; done
tail -1 "$svg" | grep -q '</svg>' || fail "report.svg is not closed"

recorded=$(grep '^state-hash ' "$tmp/out")
[ -n "$recorded" ] || fail "the recorded run printed no state hash"
"$exe" --headless --replay "$tmp/run.rec" --data-dir "$tmp/b" --log-level error >"$tmp/replayed" ||
  fail "the replay failed"
[ "$(grep '^state-hash ' "$tmp/replayed")" = "$recorded" ] || fail "the replay ended in another state"
diff <(grep '^race ' "$tmp/out") <(grep '^race ' "$tmp/replayed") >/dev/null || fail "the replay raced differently"
"$exe" --headless --mode park --autoplay --seconds 120 --data-dir "$tmp/park" --report "$tmp/park-report" \
  --log-level error >/dev/null || fail "the park run failed"
park=$tmp/park-report/park.csv
[ "$(grep -c ',$' "$park")" -ge 12 ] || fail "park.csv needs a row every ten seconds"
head -1 "$park" | grep -qx 't,location,level,coins,income_per_s,served,purchase' || fail "park.csv header"
awk -F, 'NR > 1 && NF != 7 { exit 1 }' "$park" || fail "every row of park.csv has 7 columns"
# Each purchase is a row of its own, named with the level it bought.
grep -Eq ',(speed|ticket|slides|lobby capacity|line capacity|visitor frequency|ornament [A-Za-z]+) [0-9]+$' "$park" ||
  fail "park.csv lists no purchase"
awk -F, 'NR > 1 && $5 > 0 { found = 1 } END { exit !found }' "$park" || fail "park.csv shows no ticket income"
awk -F, 'NR > 1 && $3 != level { changes++; level = $3 } END { exit changes < 2 }' "$park" ||
  fail "park.csv misses the player's level-ups"
svg=$tmp/park-report/park.svg
for name in "coins" "player level" "income per second"; do grep -q "data-name=\"$name\"" "$svg" || fail "no $name series"; done
[ "$(grep -c '<line class="mark"' "$svg")" -eq "$((3 * $(grep -Ec '[a-z] [0-9]+$' "$park")))" ] ||
  fail "park.svg marks each purchase in every panel"
echo "designer tools: 1 passed, 0 failed"
