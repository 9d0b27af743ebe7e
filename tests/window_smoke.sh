#!/usr/bin/env bash
# The window front end under a virtual display: the start-up splash, the
# character select, the start screen at three phone sizes and in landscape,
# the skins and settings popups, and one race filmed at its moments (a
# booster taken, a ramp jump, the finish pool, the score screen). Each
# picture is checked for real content and its interface boxes against their
# layout, and the park with its visitors at the same sizes.
set -u
exe=$1
check=$2
layout=$3
command -v xvfb-run >/dev/null || { echo "window smoke: xvfb-run missing, skipped"; exit 77; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export MESA_SHADER_CACHE_DISABLE=true SDL_AUDIODRIVER=dummy
failed=0
run() { xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" --data-dir "$out/save-$1" "${@:2}" >"$out/log-$1" 2>&1 ||
    { cat "$out/log-$1"; echo "FAIL: $1"; failed=$((failed + 1)); }; }
verify() {  # picture, minimum colours, minimum water share
    "$check" "$out/$1.png" "$2" "${3:-0}" || failed=$((failed + 1))
    "$layout" "$out/$1.layout" || failed=$((failed + 1))
}

run splash --screenshot "$out/splash.png" --layout "$out/splash.layout" --frames 30
verify splash 8
run select --screenshot "$out/select.png" --layout "$out/select.layout" --frames 240
verify select 40
for size in 540x960 720x1280 1080x1920 960x540; do
    run "start-$size" --autoplay --size "$size" --screenshot "$out/start-$size.png" \
        --layout "$out/start-$size.layout" --frames 200
    verify "start-$size" 12
done
for popup in Skins Settings; do
    # Taken while the popup is fully open, before the bot has read it and closes it.
    run "$popup" --autoplay --popup "$popup" --screenshot "$out/$popup.png" --layout "$out/$popup.layout" \
        --frames 220
    verify "$popup" 12
done
run race --autoplay --screenshot "$out/race.png" --layout "$out/race.layout" \
    --screenshot-at booster,jump,finish,score --frames 12000
verify race-booster 200 0.2
verify race-jump 200 0.2
verify race-finish 100 0.1
verify race-score 40
grep -q "Set game state: Race" "$out/log-race" || { echo "FAIL: the race never started"; failed=$((failed + 1)); }
run park --mode park --screenshot "$out/park.png" --layout "$out/park.layout" --frames 1500
verify park 200 0.2
# The park's main view, its counters clear of its panels, at every shape: phones, tall phones, a
# tablet and landscape windows.
for size in 720x1280 1080x1920 720x1600 1080x2400 1536x2048 960x540 1600x720; do
    run "park-$size" --mode park --size "$size" --screenshot "$out/park-$size.png" \
        --layout "$out/park-$size.layout" --frames 600
    verify "park-$size" 100 0.1
done
if [ "${KEEP_SCREENSHOTS:-}" ]; then mkdir -p "$KEEP_SCREENSHOTS" && cp "$out"/*.png "$out"/*.layout "$KEEP_SCREENSHOTS"/; fi
[ "$failed" -eq 0 ] || { echo "window smoke: $failed failed"; exit 1; }
echo "window smoke: 1 passed, 0 failed"
