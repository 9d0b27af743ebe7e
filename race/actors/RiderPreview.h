#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class MeshRenderer;
}  // namespace engine
class CharacterSelect;

// The select scene's rider: the character on show in the carousel, swaying
// gently on its stand, drawn as it rides in the race.
class RiderPreview : public engine::Component {
  public:
    // Editor values.
    engine::Ref<CharacterSelect> select;
    engine::Ref<engine::Camera> camera;
    float turnSpeed = 30.0f;  // degrees per second

    void Awake() override;
    void LateUpdate() override;

  private:
    engine::MeshRenderer* renderer_ = nullptr;
    int shown_ = -1;
    float angle_ = 0.0f;
};
