#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/Animator.h"

// A decoration tube that swings round every few seconds.
class rotateTube : public engine::Component {
  public:
    static constexpr float swingInterval = 4.0f;

    void Start() override;
    void Swingrotate();

    engine::Animator* Tubeanime() const { return tubeanime.Get(); }

  private:
    engine::Ref<engine::Animator> tubeanime;
};
