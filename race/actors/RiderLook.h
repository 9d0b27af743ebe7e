#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {
class DataReader;
}

// Who rides: one character of the select scene as it is drawn everywhere,
// its swimsuit and skin tone, card colour, hair and build. The skin is the
// outfit over it and the tube what it sits in.
struct RiderLook {
    std::string name;
    engine::Color body = engine::Color::white;  // the swimsuit top
    engine::Color head = engine::Color::white;  // the skin tone
    engine::Color card = engine::Color::white;
    std::string hair = "short";  // bald, short, ponytail, bun, spiky, long, mohawk, curly
    engine::Color hairColor;
    float build = 1.0f;  // shoulder width, 0.8 ... 1.25

    static RiderLook Read(const engine::DataReader& entry);
    // The characters of CharacterSelect.json, read once.
    static const std::vector<RiderLook>& All();
    // Character 1 ... N; out-of-range numbers wrap round.
    static const RiderLook& Of(int character);
    // The character the player chose in the select scene (1 when none).
    static int Chosen();
};
