#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
}
class Character;

// The rider of a skins screen drawn flat on the interface: each part takes its
// colour from the Character beside it, so a working copy shown on that
// Character shows here on the next frame.
class SkinPreview : public engine::Component {
  public:
    engine::Image* tube = nullptr;
    engine::Image* shorts = nullptr;
    engine::Image* chest = nullptr;
    engine::Image* head = nullptr;
    engine::Image* headgear = nullptr;

    void Awake() override;
    void LateUpdate() override { Apply(); }
    void Apply();

  private:
    Character* character_ = nullptr;
};
