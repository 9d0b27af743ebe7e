#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/Material.h"

class SpeedBooster;

// The arrows of a speed booster: they shimmer while waiting and flash bright
// when a racer rides over them.
class BoosterVisual : public engine::Component {
  public:
    engine::Ref<SpeedBooster> booster;
    engine::MaterialPtr material;
    float flashSeconds = 0.5f;

    void LateUpdate() override;

  private:
    int seenTaken_ = 0;
    float flash_ = 0.0f;
    float clock_ = 0.0f;
};
