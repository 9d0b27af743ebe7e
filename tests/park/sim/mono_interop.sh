#!/usr/bin/env bash
# Park saves written by Mono's BinaryFormatter load in the game (with the
# earlier layout upgraded), and saves the game wrote load in Mono, field for
# field. Skips (77) only when Mono is not installed.
set -euo pipefail
tool=$1
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v mcs >/dev/null || ! command -v mono >/dev/null; then
  echo "mcs or mono is not installed (scripts/install-deps installs them)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Mono keeps per-user state under HOME; keep it out of the real one.
export HOME="$work" XDG_CONFIG_HOME="$work"

# Named like the game library the saves point at, so Mono finds the classes.
mcs -nologo -out:Assembly-CSharp.exe "$here/ParkSaveMono.cs"

status=0
check() {  # name expected actual
  if ! diff -u "$2" "$3"; then
    echo "FAIL: $1"
    status=1
  fi
}

for kind in earlier shared; do
  mono Assembly-CSharp.exe "write-$kind" "mono-$kind.bin"
  "$tool" read "mono-$kind.bin" >"game-$kind.txt"
  check "game reads Mono's $kind save" "$here/mono_${kind}_expected.txt" "game-$kind.txt"

  "$tool" rewrite "mono-$kind.bin" "game-$kind.bin" >"written-$kind.txt"
  mono Assembly-CSharp.exe read "game-$kind.bin" >"mono-read-$kind.txt"
  check "Mono reads the game's rewrite of the $kind save" "written-$kind.txt" "mono-read-$kind.txt"
done

"$tool" write-fixture game-fixture.bin >written-fixture.txt
# The game's file is the stream with its checksum trailer after the closing record: Mono reads it as it is.
[ "$(tail -c 12 game-fixture.bin | head -c 8)" = SWPARKCK ] || { echo "FAIL: the game's save has no trailer"; status=1; }
mono Assembly-CSharp.exe read game-fixture.bin >mono-read-fixture.txt
check "Mono reads the game's edge-value save" written-fixture.txt mono-read-fixture.txt

[ "$status" -eq 0 ] && echo "park saves cross both ways"
exit "$status"
