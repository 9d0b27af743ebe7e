#!/usr/bin/env bash
# Seeded runs end in the same state in every build: each recording under
# tests/determinism replays to the state hash written beside it. A change that
# alters what the game decides shows here; when it is meant, record anew with
#   tests/determinism.sh EXE --record
set -u
exe=$1
dir=$(cd "$(dirname "$0")/determinism" && pwd)
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

replay() {
  "$exe" --headless --replay "$1" --data-dir "$tmp/replay-$(basename "$1")-$RANDOM" --log-level error |
    grep '^state-hash' | cut -d' ' -f2
}

# The park's bot buys without input events, so a park recording pins its replay's state.
if [ "${2:-}" = "--record" ]; then
  "$exe" --headless --autoplay --races 1 --seed 3 --data-dir "$tmp/race" --record "$dir/race.rec" \
    --log-level error >/dev/null
  "$exe" --headless --mode park --autoplay --seconds 180 --seed 3 --data-dir "$tmp/park" \
    --record "$dir/park.rec" --log-level error >/dev/null
  for rec in "$dir"/*.rec; do replay "$rec" >"${rec%.rec}.hash"; done
fi

count=0
for rec in "$dir"/*.rec; do
  name=$(basename "$rec" .rec)
  expected=$(cat "$dir/$name.hash")
  got=$(replay "$rec")
  [ "$got" = "$expected" ] || fail "$name replays to state $got, not $expected"
  count=$((count + 1))
done
[ "$count" -ge 2 ] || fail "no recordings in $dir"
echo "determinism: $count passed, 0 failed"
