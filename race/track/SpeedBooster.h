#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics3d/Physics3D.h"
#include "race/track/SlideElement.h"

// A speed booster on the slide. Its 3D trigger pushes on every racer whose
// visible body touches it.
class SpeedBooster : public SlideElement, public engine::ITriggerHandler3D {
  public:
    // Editor values.
    engine::Ref<engine::GameObject> particlesLeft;
    engine::Ref<engine::GameObject> particlesRight;
    float zRotationMultiplier = 1.0f;
    engine::AnimationCurve rotationOffsetCurve;
    // How many racers have ridden over it: its look flashes at each.
    int timesTaken = 0;

    void OnTriggerEnter(engine::BoxCollider* other) override;

    void SetRandomSpeedBoosterPositionAndHorizontal(bool overrideHorizontalOnly) {
        Randomize(horizontalPositionMin, horizontalPositionMax, pathIndexVariation, overrideHorizontalOnly);
    }
    void PlaceOnSlide(const Slide& slide) override;

  private:
    static constexpr float horizontalPositionMin = -0.7f;
    static constexpr float horizontalPositionMax = 0.7f;
    static constexpr int pathIndexVariation = 10;
};
