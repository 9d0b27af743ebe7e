#pragma once

#include "engine/fx/Material.h"

// The game's flowing water, on the slides and in the pools alike: wavy bands along the surface's
// texture coordinates, a surface pattern the game registers in each context.
class WaterMaterial {
  public:
    // The pattern's number in the current context. The wiring registers it before the window builds
    // its shader; registering again only gives the number.
    static int Register();
    // A material of its own, drawn as flowing water.
    static engine::MaterialPtr Make();
};
