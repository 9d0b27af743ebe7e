#!/usr/bin/env bash
# The layout checker passes a clean layout and names each kind of fault.
set -u
check=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
head='screen 540 960
banner 0 0 540 84
shared 0'
ok="$head
box 0 -1 1 image 0 1  100 400 200 80  100 400 200 80  Button |
box 1 0 1 text 0 0  100 400 200 80  150 420 100 40  Label | Go
box 2 -1 1 icon 0 0  320 400 80 80  320 400 80 80  Coin |
box 3 -1 1 image 0 1  100 600 200 200  100 600 200 200  Slot |
box 4 3 1 image 0 0  125 625 150 130  125 625 150 130  Tube |
box 5 3 1 icon 0 0  100 600 200 200  100 600 200 200  Lock |
box 6 5 1 text 0 0  100 600 200 200  110 690 180 30  LockCaption | LOCKED
tag 100 300 90 20 1
tag 150 310 90 20 0.4
tag 300 300 90 20 1"
printf '%s\n' "$ok" >"$dir/ok"
"$check" "$dir/ok" >/dev/null || { echo "FAIL: a clean layout was refused"; exit 1; }
failed=0
expect() {  # name, the line added to the clean layout, the fault it must report
    printf '%s\n%s\n' "$ok" "$2" >"$dir/$1"
    if "$check" "$dir/$1" 2>"$dir/$1.err" >/dev/null || ! grep -q "$3" "$dir/$1.err"; then
        echo "FAIL: $1 not reported as '$3'"; failed=1
    fi
}
expect overlap 'box 3 -1 1 image 0 1  350 420 120 80  350 420 120 80  Other |' "overlapping boxes"
expect spill 'box 3 0 1 text 0 0  100 400 200 80  90 420 260 40  Wide | too wide' "text outside"
expect banner 'box 3 -1 1 image 0 1  100 50 200 60  100 50 200 60  Low |' "under the banner"
expect stamp-on-text 'box 7 -1 1 text 0 0  320 200 80 40  330 210 60 20  Note | hidden
box 8 -1 1 icon 0 0  310 190 100 60  310 190 100 60  Lock |' "overlapping boxes"
expect names 'tag 180 305 90 20 1' "names over racers cover each other"
expect offscreen 'box 3 -1 1 image 0 1  500 700 100 60  500 700 100 60  Edge |' "off the screen"
# Asked for letters of 16 pixels, the 40-pixel label passes and a 12-pixel one is named.
"$check" --min-text 16 "$dir/ok" >/dev/null || { echo "FAIL: a 40-pixel label was too small"; failed=1; }
printf '%s\n%s\n' "$ok" 'box 7 -1 1 text 0 0  100 200 200 40  150 210 60 12  Small | tiny' >"$dir/small"
if "$check" --min-text 16 "$dir/small" 2>"$dir/small.err" >/dev/null ||
    ! grep -q "text too small to read" "$dir/small.err"; then
    echo "FAIL: a 12-pixel label not reported as too small"; failed=1
fi
"$check" "$dir/small" >/dev/null || { echo "FAIL: letters were measured without --min-text"; failed=1; }
[ "$failed" -eq 0 ] && echo "layout check faults: all reported"
exit "$failed"
