#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "race/track/MovementData.h"
#include "race/track/PathNode.h"
#include "race/track/Slide.h"

class Track;

// Places a racer on the 3D slide from its body's state in the unrolled plane:
// it follows the path node by node, sits on the elliptical tube floor at its
// horizontal position, lifts for jumps and over the rim, turns the visible
// tube toward its travel, and at the end glides to a place in the finish pool.
class Movement : public engine::Component {
  public:
    static constexpr float SlideHeight = 2.15f;
    static constexpr float SlideWidght = 2.78f;

  private:
    // A vector the step writes with a fourth float of room after it, so that the step stores (and
    // reads) it whole, in one go.
    struct alignas(16) StepVector : engine::Vector3 {
        float spare = 0.0f;
        StepVector& operator=(const engine::Vector3& v) {
            engine::Vector3::operator=(v);
            return *this;
        }
    };

    // What every physics step reads and writes, together and line-aligned right after the base:
    // racers lie apart on the heap and the 2D step evicts them between passes. The section being
    // ridden is read from the slide where it is used, not copied here.
    alignas(64) engine::Ref<Slide> slide;
    int currentNodeIndex = 0;
    float distanceCovered = 0.0f;
    float horizontal = 0.0f;
    float rawHorizontal = 0.0f;
    float currentElevation = 0.0f;
    float curveOffset = 0.0f;
    float rotationOffset = 0.0f;
    bool isFinishLineReached = false;
    bool isNearFinishLine = false;
    bool isJumping = false;
    bool tubeTargetStale = true;
    engine::Vector2 faceDirection{1.0f, 0.0f};
    StepVector forward, up, right, rotatedUp, positionOnPath, worldPosition, startForward;
    engine::Vector3 startRight;

  public:
    // Editor values.
    float yOffset = 0.0f;
    engine::Ref<engine::GameObject> tube;
    engine::Ref<engine::ParticleSystem> backBumpParticleSystem;
    std::vector<engine::Ref<engine::ParticleSystem>> trailParticleSystems;
    float rotationSpeedMultiplier = 15.0f;
    bool isBackBumpParticleEffect = false;

    void Start() override;
    void Update() override;

    // Puts the racer at a path node of the current track.
    void Initialize(int trackOffset);
    void Initialize(Track& track, int trackOffset);
    void Move(const MovementData& movementData);
    static engine::Vector2 FindEllipseSegmentIntersections(float horizontal);
    void ShowBackBumpEffect();

    engine::Transform& CachedTransform() const;
    engine::Transform* Tube() const;
    PathNode CurrentTransformedNode() const;
    PathNode NextTransformedNode() const;

    const engine::Vector3& Forward() const { return forward; }
    const engine::Vector3& Up() const { return up; }
    const engine::Vector3& Right() const { return right; }
    const engine::Vector3& StartRight() const { return startRight; }
    const engine::Vector3& RotatedUp() const { return rotatedUp; }
    const engine::Vector3& PositionOnPath() const { return positionOnPath; }
    const engine::Vector3& WorldPosition() const { return worldPosition; }
    int CurrentNodeIndex() const { return currentNodeIndex; }
    float DistanceCovered() const { return distanceCovered; }
    float Horizontal() const { return horizontal; }
    float RawHorizontal() const { return rawHorizontal; }
    bool IsFinishTransitionDone() const { return isFinishTransitionDone; }
    bool IsFinishLineReached() const { return isFinishLineReached; }
    bool IsNearFinishLine() const { return isNearFinishLine; }
    float CurrentElevation() const { return currentElevation; }
    // How far the path bends sideways over the current section (along StartRight).
    float CurveOffset() const { return curveOffset; }
    bool IsJumping() const { return isJumping; }
    // The glow of the back-bump effect, 0 when none runs.
    float BackBumpGlow() const { return backBumpGlow; }
    // The turn from the tube model's own axes to the racer's (the tube's rotation includes it).
    const engine::Quaternion& TubeRotationOffset() const { return tubeRotationOffset; }
    const engine::Vector3& EndAreaPosition() const { return endAreaPosition; }
    const Slide* CurrentSlide() const { return slide.Get(); }

  private:
    static constexpr float backBumpEffectSpeed = 2.5f;
    static constexpr float backBumpEffectAlphaMax = 1.0f;

    void AdvanceNode(std::span<const Slide::Section> sections);
    void StepBackNode(const Slide& on);
    void UpdateTubeOrientation(float dt);
    void UpdateFinishGlide(float dt);
    engine::Routine BackBumpGlowRoutine(float speed, float alphaMax);

    engine::Quaternion tubeRotationOffset = engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f);
    engine::Ref<Track> track;
    engine::Vector3 endAreaPosition;
    float finishReachedTime = 0.0f;
    bool isBackBumpGlowEffect = false;
    engine::RoutineId backBumpColorEffect{};
    float backBumpGlow = 0.0f;
    bool isFinishTransitionDone = false;
    engine::Quaternion tubeTarget, tubeRotation;
};
