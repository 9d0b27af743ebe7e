#!/usr/bin/env bash
# The layer check holds on the tree, and catches each way of going against the order in a small
# repository of its own: every include form, unknown folders, circles, tests and wrapped libraries.
set -u
root=$1
fail() { echo "FAIL: $*"; exit 1; }
"$root/scripts/check-layers" || fail "the tree has includes against the layer order"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
repo() {  # a fresh repository holding the given "path:line" files
  rm -rf "$tmp/r" && mkdir -p "$tmp/r"
  for entry in "$@"; do
    mkdir -p "$tmp/r/$(dirname "${entry%%:*}")"
    printf '%s\n' "${entry#*:}" >>"$tmp/r/${entry%%:*}"
  done
  (cd "$tmp/r" && git init -q && git add -A) || fail "git"
}
base=('engine/math/Vector2.h:// nothing' 'shell/Flow.h:#include "engine/math/Vector2.h"'
      'engine/fx/Fx.h:// fx' 'engine/ui/Ui.h:// ui' 'engine/tween/Tween.h:// tween' 'park/sim/Bus.h:// bus'
      'race/track/Track.h:#include "engine/physics2d/Body.h"' 'engine/physics2d/Body.h:#include <box2d/box2d.h>'
      'tests/engine/math/VectorTest.cpp:#include <gtest/gtest.h>' 'tests/TestWorld.h:#include "shell/Flow.h"')
repo "${base[@]}"
"$root/scripts/check-layers" "$tmp/r" >"$tmp/out" || { cat "$tmp/out"; fail "downward includes must pass"; }

# file:line that must fail, and the words the failure must hold
while IFS='|' read -r entry words; do
  repo "${base[@]}" "$entry"
  "$root/scripts/check-layers" "$tmp/r" >"$tmp/out" && fail "${entry} must fail"
  grep -qF "$words" "$tmp/out" || { cat "$tmp/out"; fail "the failure of ${entry} must say: $words"; }
done <<'CASES'
engine/math/Up.h:#include "shell/Flow.h"|engine/math/Up.h includes shell/Flow.h (higher layer)
engine/math/Up.h:#include <shell/Flow.h>|engine/math/Up.h includes shell/Flow.h (higher layer)
engine/math/Up.h:   #include "shell/Flow.h"|engine/math/Up.h includes shell/Flow.h
engine/math/Up.h:#  include "shell/Flow.h"|engine/math/Up.h includes shell/Flow.h
engine/math/Up.h:#include "../../shell/Flow.h"|engine/math/Up.h includes shell/Flow.h
engine/math/Up.hpp:#include "shell/Flow.h"|engine/math/Up.hpp includes shell/Flow.h
engine/math/Up.inl:#include "shell/Flow.h"|engine/math/Up.inl includes shell/Flow.h
engine/math/extra/Up.h:// a folder of its own|engine/math/extra, which the layer order does not know
tools/Up.h:// a new top folder|tools/Up.h is in tools, which the layer order does not know
race/track/Cross.h:#include "park/sim/Bus.h"|race/track/Cross.h includes park/sim/Bus.h (across modes)
tests/engine/math/Up.cpp:#include "shell/Flow.h"|the engine's tests use the engine alone
shell/Up.h:#include "tests/TestWorld.h"|shell/Up.h includes tests/TestWorld.h (a test or benchmark)
race/track/Up.cpp:#include <box2d/box2d.h>|race/track/Up.cpp includes box2d/box2d.h (only
CASES

# A circle of three folders of one layer, none of which includes another both ways.
repo "${base[@]}" 'engine/fx/A.h:#include "engine/ui/Ui.h"' 'engine/ui/B.h:#include "engine/tween/Tween.h"' \
  'engine/tween/C.h:#include "engine/fx/Fx.h"'
"$root/scripts/check-layers" "$tmp/r" >"$tmp/out" && fail "a circle of three folders must fail"
grep -q "engine/tween/C.h includes engine/fx/Fx.h (folders include each other in a circle" "$tmp/out" ||
  { cat "$tmp/out"; fail "the circle's failure must name its includes"; }
echo "check layers: 1 passed, 0 failed"
