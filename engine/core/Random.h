#pragma once

#include <cstdint>

#include "engine/core/Context.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The game's one random generator, one per engine context. xorshift128 plus integer and IEEE-exact
// float arithmetic only, so a seed gives the same sequence with every compiler, standard library and
// machine.
class Random {
  public:
    struct State {
        std::uint32_t x;
        std::uint32_t y;
        std::uint32_t z;
        std::uint32_t w;
        friend constexpr bool operator==(const State&, const State&) = default;
    };

    Random() = delete;

    static constexpr std::uint32_t kDefaultSeed = 0x5EED1234u;

    static void InitState(std::uint32_t seed);
    static State GetState() { return S().state; }
    // An all-zero state would only ever produce zeros; it is replaced by the default seed's state.
    static void SetState(const State& state);

    // [min, max) when min < max, (max, min] when min > max, min when equal.
    static int Range(int minInclusive, int maxExclusive);
    // Both ends inclusive; either order.
    static float Range(float minInclusive, float maxInclusive);
    // [0, 1], both ends inclusive.
    static float Value();
    static Vector2 InsideUnitCircle();
    static Vector3 OnUnitSphere();

  private:
    static std::uint32_t NextUInt();

    static constexpr State SeededState(std::uint32_t seed) {
        // murmur3's finaliser on seed + k * golden ratio is a bijection, so at most one word is 0
        // and the state is never all zeros.
        std::uint32_t words[4] = {};
        for (std::uint32_t i = 0; i < 4; ++i) {
            std::uint32_t h = seed + (i + 1u) * 0x9E3779B9u;
            h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
            h = (h ^ (h >> 13)) * 0xC2B2AE35u;
            words[i] = h ^ (h >> 16);
        }
        return {words[0], words[1], words[2], words[3]};
    }

    struct Generator {
        State state = SeededState(kDefaultSeed);
    };
    static Generator& S() { return Current<Generator>(); }
};

}  // namespace engine
