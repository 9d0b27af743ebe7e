#pragma once

#include "engine/core/Component.h"
#include "engine/fx/Material.h"
#include "engine/math/Vector2.h"

// Scrolls a material's texture along, for flowing water.
class TextureRoller : public engine::Component {
  public:
    float offset = 7.0f;  // texture units per second
    engine::MaterialPtr material;

    void SetMaterial(engine::MaterialPtr m) { material = std::move(m); }
    void Update() override;

  private:
    engine::Vector2 currentOffset;
};
