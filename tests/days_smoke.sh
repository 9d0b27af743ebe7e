#!/usr/bin/env bash
# Three simulated days of autoplay: tasks are drawn each day and completed,
# trophies paid, the upgrade tutorial shown once, every race event written to
# analytics.jsonl, and the same seed writes the same file.
set -u
exe=$1
fail() { echo "FAIL: $*"; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
run() { "$exe" --headless --autoplay --races 9 --clock-step 8 --seed 3 --data-dir "$out/$1" >"$out/$1.log" 2>&1; }

run a || fail "first run failed"
run b || fail "second run failed"
file=$out/a/analytics.jsonl
cmp -s "$file" "$out/b/analytics.jsonl" || fail "the same seed wrote different analytics files"

draws=$(grep -cE 'Saved tasks: [0-9]+:0/[0-9]+:0/[0-9]+:0$' "$out/a.log")
[ "$draws" -ge 3 ] || fail "expected a new set of tasks each day, saw $draws draws"
[ "$(grep -c '^\[info\] Task "' "$out/a.log")" -ge 3 ] || fail "too few tasks completed"
grep -Eq '"TrophyCount": *\{ *"i": *[1-9]' <(tr -d '\n' <"$out/a/prefs.json") || fail "no trophies earned"
[ "$(grep -c '"stepName":"watchedToturial"' "$file")" -eq 1 ] || fail "the upgrade tutorial must show exactly once"
grep -Eq '"event":"mission(Completed|Failed)"' "$file" || fail "no race ended in analytics.jsonl"
for event in missionStarted dailyTasks gameTransaction popUp tutorialScheme visitShop; do
  grep -q "\"event\":\"$event\"" "$file" || fail "no $event event in analytics.jsonl"
done
for sink in primary delta; do
  grep -q "\"sink\":\"$sink\"" "$file" || fail "nothing reached the $sink sink"
done
if grep -qv '^{.*}$' "$file"; then fail "a line of analytics.jsonl is not one JSON object"; fi
grep -q "PlaceholderPrimaryKey0\|PLACEHOLDERSECONDARYAPIKEY" "$file" "$out/a.log" && fail "a service key was written"
echo "days smoke: 1 passed, 0 failed"
