#!/usr/bin/env bash
# Every layer links as a shared library against only the layers below it, and the same rules in a
# small project of their own fail on a call from a layer into one above it, which the static
# libraries alone let through.
#   tests/layer_links.sh ROOT BUILD_DIR CMAKE
set -u
root=$1 build=$2 cmake=$3
fail() { echo "FAIL: $*"; exit 1; }

"$cmake" --build "$build" --target splashway_layer_check >"$build/layer-check.log" 2>&1 ||
  { cat "$build/layer-check.log"; fail "a layer calls into a layer above it (the undefined references name the calls)"; }

# Each layer (or folders of one, in their order) and the layers it may need, which a change to the build
# must not widen.
while read -r layer below; do
  lib="$build/layer-check/libsplashway_${layer}_check.so"
  [ -f "$lib" ] || fail "no layer library $lib"
  for needed in $(readelf -d "$lib" | sed -n 's/.*Shared library: \[libsplashway_\(.*\)_check\.so\]/\1/p'); do
    [[ " $below " == *" $needed "* ]] || fail "layer $layer links $needed, which is not below it"
  done
done <<'LAYERS'
engine
render engine
game engine
services engine game
race engine game services
park engine game services
shell engine game services race park
app engine game services race park shell
window engine render game services race park shell app
engine_core_engine_math
race_track engine game services
race_actors engine game services race_track
race_progress engine game services race_track race_actors
park_sim engine game services
LAYERS

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/src/cmake" "$tmp/src/low" "$tmp/src/mid" "$tmp/src/high"
cp "$root/cmake/LayerLibraries.cmake" "$tmp/src/cmake/"
cat >"$tmp/src/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(layers LANGUAGES CXX)
include(cmake/LayerLibraries.cmake)
foreach(layer low mid high)
  splashway_layer_sources(${layer}_sources ${layer})
endforeach()
splashway_layer(low SOURCES ${low_sources})
splashway_layer(mid SOURCES ${mid_sources} BELOW low)
splashway_layer(high SOURCES ${high_sources} BELOW mid)
add_executable(mid_test MidTest.cpp)
target_link_libraries(mid_test PRIVATE mid)
CMAKE
echo 'namespace low { int Base() { return 1; } }' >"$tmp/src/low/Low.cpp"
echo 'namespace low { int Base(); } namespace mid { int Twice() { return 2 * low::Base(); } }' >"$tmp/src/mid/Mid.cpp"
echo 'namespace mid { int Twice(); } namespace high { int Flow() { return mid::Twice() + 1; } }' >"$tmp/src/high/High.cpp"
echo 'namespace mid { int Twice(); } int main() { return mid::Twice() == 2 ? 0 : 1; }' >"$tmp/src/MidTest.cpp"

"$cmake" -S "$tmp/src" -B "$tmp/build" -G Ninja >"$tmp/out" 2>&1 || { cat "$tmp/out"; fail "the scratch project did not configure"; }
"$cmake" --build "$tmp/build" >"$tmp/out" 2>&1 || { cat "$tmp/out"; fail "calls down the layers must link"; }

# The upward call, in a file of its own that the middle layer's test never pulls in.
echo 'namespace high { int Flow(); } namespace mid { int Up() { return high::Flow(); } }' >"$tmp/src/mid/Up.cpp"
"$cmake" --build "$tmp/build" --target mid_test >"$tmp/out" 2>&1 ||
  { cat "$tmp/out"; fail "the static libraries were expected to let the upward call through"; }
"$cmake" --build "$tmp/build" --target splashway_layer_check >"$tmp/out" 2>&1 && fail "an upward call must fail the link check"
grep -q "undefined reference to .high::Flow()" "$tmp/out" || { cat "$tmp/out"; fail "the failure must name the upward call"; }
echo "layer links: 1 passed, 0 failed"
