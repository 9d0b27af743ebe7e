/*
 * Multiplies the local x and y scale by scaleValue; repeated calls compound, z stays.
 */
#include "race/screens/SqueezeForIphoneX.h"

#include "engine/core/Transform.h"

void SqueezeForIphoneX::Squeeze() {
    const engine::Vector3 scale = transform().localScale;
    transform().localScale = engine::Vector3(scale.x * scaleValue.x, scale.y * scaleValue.y, scale.z);
}
