#pragma once

#include <string>

#include "engine/fx/Mesh.h"

struct RiderLook;

// A rider seated in a swim ring as one mesh, in the racer's own space (y up,
// facing +z, the ring resting on y = 0): the character's shape and hair with
// the skin's colours, headgear and tube on top.
struct RiderMesh {
    struct Colours {
        engine::Color skin, shorts, chest, tube;
        std::string headgear;  // cap, goggles, afro, glasses, sailor_hat, shark_fin, blonde_hair, afro_puffs
    };
    // The character's own colours, for a rider with no skin applied.
    static Colours OwnColours(const RiderLook& look);
    static engine::MeshPtr Build(const RiderLook& look, const Colours& colours);
    // The same rider with a few dozen triangles, for the distance.
    static engine::MeshPtr BuildFar(const RiderLook& look, const Colours& colours);
};
