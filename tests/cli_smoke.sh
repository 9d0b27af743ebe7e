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
# A display that cannot be opened is named in one line; the game never plays on without its window.
# (libdbus keeps a buffer after the failed start, which a sanitizer build would report as a leak.)
env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:12345 ASAN_OPTIONS=detect_leaks=0 \
  "$exe" --seconds 5 --data-dir "$data/nodisplay" \
  >"$data/out" 2>"$data/err"
[ $? -eq 1 ] || fail "a display that cannot be opened must exit 1"
[ "$(wc -l <"$data/err")" -eq 1 ] && grep -q ':12345' "$data/err" && grep -q -- '--headless' "$data/err" ||
  fail "a display that cannot be opened needs one line naming it and --headless: $(cat "$data/err")"
[ -s "$data/out" ] && fail "the game ran without its window: $(head -3 "$data/out")"
"$exe" --headless --screenshot "$data/a.png" 2>/dev/null; [ $? -eq 2 ] || fail "--headless --screenshot must exit 2"
"$exe" --seed -1 2>"$data/err"; [ $? -eq 2 ] || fail "--seed -1 must exit 2"
grep -q -- "--seed is out of range: from 0 to 4294967295" "$data/err" || fail "--seed -1 must say it is out of range"
# A recording that cannot be written fails the run; a pipe is refused, not waited on for ever.
"$exe" --headless --autoplay --races 1 --data-dir "$data/full" --record /dev/full >/dev/null 2>"$data/err"
[ $? -eq 1 ] || fail "--record /dev/full must exit 1"
grep -q "No space left on device" "$data/err" || fail "--record /dev/full must say why: $(cat "$data/err")"
mkfifo "$data/pipe"
timeout 20 "$exe" --headless --replay "$data/pipe" --data-dir "$data/pipe-save" >/dev/null 2>"$data/err"
[ $? -eq 1 ] || fail "--replay of a pipe must exit 1"
grep -q "is not a regular file" "$data/err" || fail "--replay of a pipe must say why"
timeout 20 "$exe" --headless --autoplay --seconds 5 --record "$data/pipe" --data-dir "$data/pipe-save" >/dev/null 2>"$data/err"
[ $? -eq 1 ] || fail "--record into a pipe must exit 1"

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
# Coins are the current location's: they rise line by line until the bot moves to the next location.
awk 'BEGIN { ok = 1; last = -1; served = -1; where = "" }
     !/^park t=[0-9]+ location=[0-9]+ level=[0-9]+ coins=[0-9]+ served=[0-9]+$/ { ok = 0 }
     { if ($3 != where) last = -1; where = $3 }
     { split($5, c, "="); if (c[2] + 0 <= last) ok = 0; last = c[2] + 0 }
     { split($6, v, "="); if (v[2] + 0 <= served) ok = 0; served = v[2] + 0 }
     END { exit ok ? 0 : 1 }' "$data/park.lines" || fail "park coins and served visitors must rise line by line: $(cat "$data/park.lines")"
# The bot plays through the panels: a level-up reward with its video, the castle menu, a round booster,
# the second location; the log shows the offers' events as the bus raises them.
grep 'Park bot: ' "$data/park.log" >"$data/park.bot"
for line in "park event OPEN_LEVEL_UP" "park event LEVEL_UP_REWARD_TRIPLED" "park event OPEN_CASTLE_MENU" \
  "buys the next" "takes the round-booster offer with a video" "park event LOCATION_SWITCHED"; do
  grep -q "$line" "$data/park.bot" || fail "the park bot's log must show: $line"
done
awk '/park event OPEN_LEVEL_UP/ { open = 1 } /park event LEVEL_UP_REWARD_TRIPLED/ { if (!open) bad = 1; open = 0 }
     END { exit bad ? 1 : 0 }' "$data/park.bot" || fail "every tripled level-up reward must follow its offer"
grep -q "no offer open; dropped" "$data/park.log" && fail "the bot must never be paid for an offer that was not open"
"$exe" --headless --mode park --autoplay --park-report 60 --seconds 600 --data-dir "$data/park2" | grep '^park t=' \
  >"$data/park2.lines"
cmp -s "$data/park.lines" "$data/park2.lines" || fail "the same seed must print the same park lines"

# Careers side by side: each line after its seed, careers in seed order, one table with the seed last,
# the same whatever --jobs is; what a career cannot share is refused.
for jobs in 1 2; do
  "$exe" --races 1 --seeds 3,1 --jobs $jobs --log-level error --data-dir "$data/careers" \
    --report "$data/careers-$jobs" >"$data/careers-$jobs.log" || fail "--seeds with --jobs $jobs failed"
done
[ "$(grep ' race 1: ' "$data/careers-2.log" | cut -d' ' -f1 | tr '\n' ' ')" = "seed=1 seed=3 " ] ||
  fail "--seeds must print each career's race line after its seed, in seed order: $(cat "$data/careers-2.log")"
cmp -s "$data/careers-1/races.csv" "$data/careers-2/races.csv" || fail "--jobs 2 must write the table --jobs 1 does"
[ "$(cut -d, -f1,17 "$data/careers-2/races.csv" | tr '\n' ' ')" = "race,seed 1,1 1,3 " ] ||
  fail "the careers' table needs the seed last, in seed order: $(cat "$data/careers-2/races.csv")"
[ -s "$data/careers/seed-1/prefs.json" ] && [ -s "$data/careers/seed-3/prefs.json" ] ||
  fail "each career saves in DATA_DIR/seed-S"
for refused in "--seed 2" "--record $data/r.rec" "--replay $data/r.rec" "--mode park"; do
  # shellcheck disable=SC2086
  "$exe" --races 1 --seeds 1-2 $refused --data-dir "$data/refused" >/dev/null 2>"$data/err"
  [ $? -eq 2 ] && grep -q -- "--seeds goes without ${refused% *}" "$data/err" ||
    fail "--seeds with $refused must be refused with exit 2: $(cat "$data/err")"
done
[ -e "$data/refused" ] && fail "a refused --seeds run must not touch the data folder"

SPLASHWAY_ASSETS="$data/none" "$exe" --headless --seconds 5 --data-dir "$data/save" >/dev/null 2>"$data/err"
[ $? -eq 1 ] || fail "missing data must fail"
grep -q "data/" "$data/err" || fail "missing data must name the file"
echo "cli smoke: 2 passed, 0 failed"
