#pragma once

#include <string>

#include "engine/fx/Mesh.h"

class Character;
struct RiderLook;

// A rider seated in a swim ring as one mesh, in the racer's own space (y up,
// facing +z, the ring resting on y = 0): the character's shape and hair with
// the skin's colours, headgear and tube on top.
struct RiderMesh {
    struct Colours {
        engine::Color skin, shorts, chest, tube;
        // none, cap, snorkel, afro, propeller_beanie, sailor_beard, shark_hood, blonde_hair, afro_puffs
        std::string headgear;
    };
    static bool KnowsHeadgear(const std::string& kind);
    // The character's own colours, for a rider with no skin applied.
    static Colours OwnColours(const RiderLook& look);
    // The rider in the skin and tube its Character carries (its own colours where that has none); a rider
    // the Character carries keeps its own skin tone and top.
    static Colours Dressed(const RiderLook& look, const Character* character);
    static engine::MeshPtr Build(const RiderLook& look, const Colours& colours);
    // The swim ring alone, as the rider sits in it.
    static engine::MeshPtr BuildTube(const engine::Color& tube);
    // The same rider with a few dozen triangles, for the distance.
    static engine::MeshPtr BuildFar(const RiderLook& look, const Colours& colours);
};
