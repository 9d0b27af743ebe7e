/*
 * Multiplies the local scale in place, so repeated calls compound.
 */
#include "race/screens/SqueezeForIphoneX.h"

#include "engine/core/Transform.h"

void SqueezeForIphoneX::Squeeze() {
    engine::Vector3& scale = transform().localScale;
    scale.x *= scaleValue.x;
    scale.y *= scaleValue.y;
}
