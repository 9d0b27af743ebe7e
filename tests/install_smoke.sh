#!/usr/bin/env bash
# An installed game runs from its prefix and reads the data installed with it.
set -u
build=$1
fail() { echo "FAIL: $*"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null || fail "cmake --install"
for f in bin/splashway share/splashway/data/GameSettings.json share/splashway/fonts/DejaVuSans.ttf \
         share/applications/splashway.desktop share/icons/hicolor/scalable/apps/splashway.svg \
         share/metainfo/net.splashway.Splashway.metainfo.xml; do
  [ -e "$tmp/prefix/$f" ] || fail "install lacks $f"
done
(cd "$tmp" && prefix/bin/splashway --headless --autoplay --races 1 --data-dir "$tmp/save" >"$tmp/log") ||
  fail "the installed game did not run"
grep -q '^race 1:' "$tmp/log" || fail "the installed game did not finish a race"

# Damage the installed copy only: the game must report it, which shows it reads that copy.
echo '{' >"$tmp/prefix/share/splashway/data/Points.json"
(cd "$tmp" && prefix/bin/splashway --headless --autoplay --races 1 --data-dir "$tmp/save2" >/dev/null 2>"$tmp/err")
[ $? -eq 1 ] || fail "a damaged installed data file must stop start-up"
grep -q "Points.json" "$tmp/err" || fail "the error must name the installed file"
echo "install smoke: 1 passed, 0 failed"
