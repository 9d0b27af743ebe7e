#!/usr/bin/env bash
# The mutable-state check holds on the build, and finds each form of state kept outside the engine
# context in a library of its own: a namespace-scope variable, a function's static, a class's static
# member, a thread-local; constants pass.
set -u
root=$1 build=$2
fail() { echo "FAIL: $*"; exit 1; }
"$root/scripts/check-statics" "$build" || fail "the build keeps mutable state outside the engine context"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cat >"$tmp/state.cpp" <<'CPP'
#include <string>
#include <vector>
namespace game {
int counter;
std::vector<int>& Seen() {
    static std::vector<int> seen;
    return seen;
}
struct Flags {
    static inline bool on = true;
};
thread_local int perThread = 3;
const int kLimit = 7;
constexpr const char* kName = "name";
int Use() { return counter + kLimit + Flags::on + perThread + static_cast<int>(Seen().size()) + kName[0]; }
}  // namespace game
CPP
c++ -std=c++20 -O2 -c "$tmp/state.cpp" -o "$tmp/state.o" && ar rcs "$tmp/libsplashway_game.a" "$tmp/state.o" ||
  fail "the scratch library did not build"
"$root/scripts/check-statics" "$tmp/libsplashway_game.a" >"$tmp/out" && fail "mutable state must fail the check"
for name in "game::counter" "game::Seen()::seen" "game::Flags::on" "game::perThread"; do
  grep -qF "state.o): $name (" "$tmp/out" || { cat "$tmp/out"; fail "the check must name $name"; }
done
grep -q "kLimit\|kName" "$tmp/out" && { cat "$tmp/out"; fail "constants must pass"; }
echo "check statics: 1 passed, 0 failed"
