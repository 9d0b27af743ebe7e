#!/usr/bin/env bash
# The window front end under a virtual display: a screenshot of the start
# screen, one of a race, ones of the skins and settings popups and one of the park, each
# checked for real content.
set -u
exe=$1
check=$2
command -v xvfb-run >/dev/null || { echo "window smoke: xvfb-run missing, skipped"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export MESA_SHADER_CACHE_DISABLE=true SDL_AUDIODRIVER=dummy
run() { xvfb-run -a -s "-screen 0 540x960x24" "$exe" --data-dir "$out/save" "$@" >"$out/log" 2>&1; }

run --autoplay --screenshot "$out/start.png" --frames 200 || { cat "$out/log"; echo "FAIL: start screenshot"; exit 1; }
"$check" "$out/start.png" 12 || exit 1
run --autoplay --screenshot "$out/race.png" --frames 900 || { cat "$out/log"; echo "FAIL: race screenshot"; exit 1; }
"$check" "$out/race.png" 200 0.2 || exit 1
grep -q "Set game state: Race" "$out/log" || { echo "FAIL: the race never started"; exit 1; }
for popup in Skins Settings; do
  run --autoplay --popup "$popup" --screenshot "$out/$popup.png" --frames 240 || { cat "$out/log"; echo "FAIL: $popup screenshot"; exit 1; }
  "$check" "$out/$popup.png" 12 || exit 1
done
run --mode park --screenshot "$out/park.png" --frames 1500 || { cat "$out/log"; echo "FAIL: park screenshot"; exit 1; }
"$check" "$out/park.png" 200 0.2 || exit 1
echo "window smoke: 1 passed, 0 failed"
