#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

// A picture on the interface: a named sprite tinted by a colour.
class Image : public Component {
public:
    std::string sprite;
    Color color = Color::white;
    float fillAmount = 1.0f;
};

}  // namespace engine
