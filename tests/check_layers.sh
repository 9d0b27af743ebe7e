#!/usr/bin/env bash
# The layer check holds on the tree, and catches a wrong-way include added to a copy of its rules.
set -u
root=$1
fail() { echo "FAIL: $*"; exit 1; }
"$root/scripts/check-layers" || fail "the tree has includes against the layer order"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/scripts" "$tmp/engine/math" "$tmp/shell" "$tmp/race/track" "$tmp/park/sim"
cp "$root/scripts/check-layers" "$tmp/scripts/"
echo '#include "engine/math/Vector2.h"' >"$tmp/shell/Flow.h"
echo '// nothing' >"$tmp/engine/math/Vector2.h"
(cd "$tmp" && git init -q && git add -A) || fail "git"
"$tmp/scripts/check-layers" >/dev/null || fail "a downward include must pass"
for bad in 'engine/math/Up.h:shell/Flow.h' 'race/track/Cross.h:park/sim/Bus.h'; do
  file=${bad%%:*} inc=${bad#*:}
  echo "#include \"$inc\"" >"$tmp/$file"
  (cd "$tmp" && git add -A)
  "$tmp/scripts/check-layers" >"$tmp/out" && fail "$file including $inc must fail"
  grep -q "$file includes $inc" "$tmp/out" || fail "the failure must name $file"
  rm "$tmp/$file"
done
echo "check layers: 1 passed, 0 failed"
