#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

// Narrows an element for a notched phone's safe area.
class SqueezeForIphoneX : public engine::Component {
  public:
    engine::Vector2 scaleValue{1.0f, 1.0f};

    void Squeeze();
};
