#pragma once

#include <string>

#include "engine/math/Color.h"

// Who rides: the character chosen in the character select scene. The skin is
// the outfit over it and the tube what it sits in.
struct RiderLook {
    std::string name;
    engine::Color body = engine::Color::white;
    engine::Color head = engine::Color::white;
};
