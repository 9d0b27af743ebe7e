#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {
class DataReader;
}

// One character of the select scene as it is drawn everywhere: its card
// colour, swimsuit and skin tone, hair and build. Skins and tubes are put on
// top of it.
struct RiderLook {
    std::string name;
    engine::Color card, body, head;
    std::string hair;  // bald, short, ponytail, bun, spiky, long, mohawk, curly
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
