#!/usr/bin/env bash
# The window front end under a virtual display. Without a size: the start-up
# splash, one race filmed at its moments (a booster taken, a ramp jump, the
# finish pool, the score screen) and the park with its visitors. With a size
# (WxH): the character select, the start screen, the upgrade hint after the
# first race, every race popup, a race's results, the park and every park panel at that screen
# shape, and again at the largest interface size what it changes: the character select, the start
# screen, the popups, the results, the park. Each picture is checked for real content and its
# interface boxes against their layout, the race's screens also for letters large enough to read.
#   window_smoke.sh SPLASHWAY PNG_CHECK LAYOUT_CHECK [WxH]
set -u
exe=$1
check=$2
layout=$3
size=${4:-}
command -v xvfb-run >/dev/null || { echo "window smoke: xvfb-run missing, skipped"; exit 77; }
# One virtual display for the whole run, tall enough for every shape. It must not reset when a run
# leaves it (the next one could not connect meanwhile), and its number is looked for from a point of
# its own, so that runs side by side rarely reach for the same one.
if [ -z "${WINDOW_SMOKE_DISPLAY:-}" ]; then
    exec xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 2560x2560x24 -noreset" \
        env WINDOW_SMOKE_DISPLAY=1 "$0" "$@"
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export MESA_SHADER_CACHE_DISABLE=true SDL_AUDIODRIVER=dummy
failed=0
run() { "$exe" --data-dir "$out/save-$1" "${@:2}" >"$out/log-$1" 2>&1 ||
    { cat "$out/log-$1"; echo "FAIL: $1"; failed=$((failed + 1)); }; }
verify() {  # picture, minimum colours, minimum water share, smallest letters in pixels
    "$check" "$out/$1.png" "$2" "${3:-0}" || failed=$((failed + 1))
    "$layout" --min-text "${4:-0}" "$out/$1.layout" || failed=$((failed + 1))
}
letters=0  # the smallest letters the screens being filmed may show, in pixels
shot() {  # name, minimum colours, options...
    run "$1" --screenshot "$out/$1.png" --layout "$out/$1.layout" "${@:3}"
    verify "$1" "$2" 0 "$letters"
}

if [ -n "$size" ]; then
    # The race's screens read at every shape: no letters under 16 pixels, on its side too.
    letters=16
    # A popup opened for a picture stays open until it is taken; the debug tools fill theirs.
    popups="Settings Skins Tasks RateUs Pause SkinUnlock IronTube Exit StaticTutorial DoublePoints"
    # The character select, the start screen, every popup and a race's results, each named NAME$1-WxH.
    race_screens() {
        shot "select$1-$size" 40 --size "$size" --frames 240
        shot "start$1-$size" 12 --autoplay --size "$size" --frames 200
        for popup in $popups; do
            shot "$popup$1-$size" 12 --autoplay --debug --popup "$popup" --size "$size" --frames 300
        done
        # The developers' tools pack their rows small.
        letters=0 shot "Debug$1-$size" 12 --autoplay --debug --popup Debug --size "$size" --frames 300
        # The results of a race, the tip and the board under the headline.
        run "score$1-$size" --autoplay --size "$size" --screenshot "$out/score$1-$size.png" \
            --layout "$out/score$1-$size.layout" --screenshot-at score --frames 12000
        verify "score$1-$size" 40 0 "$letters"
    }
    race_screens ""
    # After the first race, with the points for a boost, the hint points at the boost card.
    mkdir -p "$out/save-hint-$size"
    echo '{"version": 1, "values": {"TotalRaceAmount": {"i": 1}, "PointCount": {"i": 1000}}}' \
        >"$out/save-hint-$size/prefs.json"
    shot "hint-$size" 12 --autoplay --size "$size" --frames 225
    grep -q "TutorialUpgradeButton" "$out/hint-$size.layout" ||
        { echo "FAIL: the upgrade hint is not on hint-$size"; failed=$((failed + 1)); }
    # At the largest interface size the screens hold too, their letters as large: the character select, the
    # start screen, every popup (the developers' tools packed small again) and a race's results.
    for name in select start $popups Debug score; do
        mkdir -p "$out/save-$name-150-$size"
        echo '{"version": 1, "values": {"InterfaceScale": {"i": 150}}}' >"$out/save-$name-150-$size/prefs.json"
    done
    race_screens -150
    # Bigger, not merely holding: the Start button stands at least a third taller than at 100 %.
    heights=$(awk '$1 == "box" && $16 == "StartButton" { print $11 }' "$out/start-$size.layout" \
        "$out/start-150-$size.layout" | tr '\n' ' ')
    awk -v h="$heights" 'BEGIN { split(h, v, " "); exit !(v[1] > 0 && v[2] >= 1.33 * v[1]) }' ||
        { echo "FAIL: the interface size changed nothing at $size (Start heights: $heights)"; failed=$((failed + 1)); }
    letters=0
    # The park's main view, its counters clear of its panels.
    run "park-$size" --mode park --size "$size" --screenshot "$out/park-$size.png" \
        --layout "$out/park-$size.layout" --frames 600
    verify "park-$size" 100 0.1
    # Every park panel, opened on the park's first frame, on a park with coins and levels; filmed once
    # the loading screen has lifted. The save is written just before each run, so no time passes away.
    # Again at the largest interface size, the main view included.
    tool=$(dirname "$layout")/park_save_tool
    for scale in 100 150; do
        for popup in Main Castle Decorations Parks LevelUp OfflineEarnings DroneReward RoundBooster NewSlide \
            ParkSettings ParkRate; do
            name="park-$popup-$scale-$size"
            save="$out/save-$name"
            mkdir -p "$save/SaveGame"
            echo '{"version": 1, "values": {"LAGOONA_USER_LEVEL_KEY": {"i": 9}, "LAGOONA_USER_EXP_KEY": {"f": 4.0},' \
                '"InterfaceScale": {"i": '"$scale"'}}}' >"$save/prefs.json"
            "$tool" set new "$save/SaveGame/data.bin" 0.coins=23450 0.queue=4 0.lobby=3 0.frequency=2 0.slides=2 \
                0.sliding=3 0.ticket=2 0.IceCream=2 0.Palm=1 >/dev/null || failed=$((failed + 1))
            if [ "$popup" = Main ]; then
                [ "$scale" = 150 ] && shot "$name" 40 --mode park --size "$size" --frames 90
            else
                shot "$name" 40 --mode park --popup "$popup" --size "$size" --frames 90
            fi
        done
    done
    # Bigger, not merely holding: the upgrade cards' names a third taller, the menu buttons a fifth larger.
    text() { awk -v n="$2" '$1 == "box" && $16 == "Name" && $18 == n { print $15 }' "$1"; }
    area() { awk -v n="$2" '$1 == "box" && $16 == n { print $10 * $11 }' "$1"; }
    small="$out/park-Castle-100-$size.layout" large="$out/park-Castle-150-$size.layout"
    figures="$(text "$small" Ticket) $(text "$large" Ticket) $(area "$small" OrnamentButton) $(area "$large" OrnamentButton)"
    awk -v f="$figures" 'BEGIN { split(f, v, " "); exit !(v[1] > 0 && v[2] >= 1.33 * v[1] && v[3] > 0 && v[4] >= 1.2 * v[3]) }' ||
        { echo "FAIL: the interface size changed the park too little at $size (name height, Decor area: $figures)"; \
          failed=$((failed + 1)); }
else
    shot splash 8 --frames 30
    run race --autoplay --screenshot "$out/race.png" --layout "$out/race.layout" \
        --screenshot-at booster,jump,finish,score --frames 12000
    verify race-booster 200 0.2
    verify race-jump 200 0.2
    verify race-finish 100 0.1
    verify race-score 40
    grep -q "Set game state: Race" "$out/log-race" || { echo "FAIL: the race never started"; failed=$((failed + 1)); }
    run park --mode park --screenshot "$out/park.png" --layout "$out/park.layout" --frames 1500
    verify park 200 0.2
fi
if [ "${KEEP_SCREENSHOTS:-}" ]; then mkdir -p "$KEEP_SCREENSHOTS" && cp "$out"/*.png "$out"/*.layout "$KEEP_SCREENSHOTS"/; fi
[ "$failed" -eq 0 ] || { echo "window smoke ${size:-moments}: $failed failed"; exit 1; }
echo "window smoke ${size:-moments}: 1 passed, 0 failed"
