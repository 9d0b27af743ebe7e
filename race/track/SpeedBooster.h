#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics3d/Physics3D.h"

class Slide;

// A speed booster on the slide. Its 3D trigger pushes on every racer whose
// visible body touches it.
class SpeedBooster : public engine::Component, public engine::ITriggerHandler3D {
  public:
    // Editor values.
    engine::Ref<engine::GameObject> particlesLeft;
    engine::Ref<engine::GameObject> particlesRight;
    int pathIndex = 0;
    float horizontalPosition = 0.0f;
    float zRotationMultiplier = 1.0f;
    engine::AnimationCurve rotationOffsetCurve;

    void Awake() override;
    void OnTriggerEnter(engine::BoxCollider* other) override;

    int ClosestNodeIndex() const { return pathIndex; }
    float HorizontalPosition() const { return horizontalPosition; }
    int OriginalPathIndex() const { return originalPathIndex; }

    void SetRandomSpeedBoosterPositionAndHorizontal(bool overrideHorizontalOnly);
    void PlaceOnTrack();
    void PlaceOnSlide(const Slide& slide);

  private:
    static constexpr float horizontalPositionMin = -0.7f;
    static constexpr float horizontalPositionMax = 0.7f;
    static constexpr int pathIndexVariation = 10;

    void RememberOriginal();

    int originalPathIndex = 0;
    bool isOriginalPathIndexStored = false;
};
