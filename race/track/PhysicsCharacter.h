#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics2d/Collision2D.h"
#include "game/PointTypes.h"
#include "services/IPoolable.h"

class Movement;
struct GameSettings;
namespace engine {
class Rigidbody2D;
class BoxCollider2D;
class Transform;
}  // namespace engine

// A racer's body in the unrolled plane of the slide. Every physics step it
// steers its gravity scale toward a target speed, feels the curves and the
// rims, takes boosts and ramp jumps, and hands its state to the movement.
class PhysicsCharacter : public engine::Component,
                         public ObjectPool::IPoolable,
                         public engine::ICollisionHandler2D,
                         public engine::ITriggerHandler2D {
  public:
    struct SpeedBoostData {
        SpeedBoostData(float time, float magnitude, const engine::AnimationCurve* curve)
            : time(time), magnitude(magnitude), curve(curve) {}
        float time;
        float magnitude;
        const engine::AnimationCurve* curve;
    };

    static constexpr int normalLayer = 11;
    static constexpr int jumpLayer = 12;
    static constexpr int ironTubeSpeedIncreaseLevel = 25;
    static constexpr float ironTubeSpeedIncreaseAmount = 0.02f;

  private:
    // What every physics step reads, together and line-aligned right after the bases: racers lie
    // apart on the heap and the 2D step evicts them between passes, so each line here is a miss.
    // The editor values the step reads follow; the curve's held end closes the second line.
    alignas(64) engine::Rigidbody2D* body = nullptr;
    engine::Transform* cachedTransform = nullptr;
    engine::Ref<Movement> characterMovement;
    // The race's tuning, looked up when the body is enabled rather than every step: the record is
    // the game controller's (or the data file's), which lives longer than any race's bodies.
    const GameSettings* settings = nullptr;
    std::vector<SpeedBoostData> speedBoosts;
    float currentBumpInputDisableTime = 5.0f;
    float currentIronTubeHitTime = 10.0f;
    float ironTubeSpeedMultiplier = 1.0f;
    float speedMultiplier = 1.0f;
    float upgradeSpeedMultiplier = 1.0f;
    float accelerationMultiplier = 1.0f;
    float targetSpeed = 0.0f;
    float totalSpeedBoost = 1.0f;
    bool isOverEdge = false;
    bool isRampJumping = false;
    bool isIronTube = false;
    bool onRampCollider = false;  // currentRampCollider was set and not yet reset
    float currentEdgeInputDisableTime = 0.0f;

  public:
    // Editor values.
    float maxSpeed = 60.0f;
    float ironTubeSpeedResetTime = 10.0f;
    float overEdgeResetSpeed = 5.0f;
    engine::AnimationCurve ironTubeHitCurve;
    float ironTubeMass = 10.0f;
    engine::AnimationCurve rampJumoCurve;
    engine::AnimationCurve rampSpeedBoostCurve;
    engine::AnimationCurve speedBoostCurve;

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

    void OnPopulated() override;
    void OnInstantiated() override;
    void OnDestroyed() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    void Initialize(Movement* movement, bool isIronTube, int trackOffset);
    void SetSpeed(float value) { speedMultiplier = value; }
    void SetAcceleration(float value) { accelerationMultiplier = value; }
    void SetBoost(float value) { boostMultiplier = value; }
    void SetUpgradeSpeed(float value) { upgradeSpeedMultiplier = value; }
    void SetSpeedBoost();
    void SetPlayerFinished() { isPlayerFinished = true; }
    void Move(float delta);

    Movement* CharacterMovement() const;
    engine::Rigidbody2D* Body() const { return body; }
    bool IsPlayer() const;
    // Where a collision's hit particles go, from the two racers' world positions.
    static engine::Vector3 HitParticlesPosition(const engine::Vector3& own, const engine::Vector3& other,
                                                const engine::Vector3& up);
    bool IsOverEdge() const { return isOverEdge; }
    bool IsRampJumping() const { return isRampJumping; }
    // What this racer took in the race so far, for run reports.
    struct Tally {
        int boosters = 0;
        int ramps = 0;
    };
    const Tally& Taken() const { return taken; }
    bool IsIronTube() const { return isIronTube; }
    bool IsPlayerFinished() const { return isPlayerFinished; }
    float SpeedMultiplier() const { return speedMultiplier; }
    float UpgradeSpeedMultiplier() const { return upgradeSpeedMultiplier; }
    float BoostMultiplier() const { return boostMultiplier; }
    float AccelerationMultiplier() const { return accelerationMultiplier; }
    float BumpInputDisableTime() const { return bumpInputDisableTime; }
    float CurrentBumpInputDisableTime() const { return currentBumpInputDisableTime; }
    float CurrentIronTubeHitTime() const { return currentIronTubeHitTime; }
    const std::vector<SpeedBoostData>& SpeedBoosts() const { return speedBoosts; }
    // The sum of the running boosts plus 1, as of the last step.
    float TotalSpeedBoost() const { return totalSpeedBoost; }
    float TargetSpeed() const { return targetSpeed; }
    int playerBumpedByOpponentsAmount() const { return playerBumpedByOpponentsAmount_; }
    int opponentsBumpedByPlayerAmount() const { return opponentsBumpedByPlayerAmount_; }

    // The player's events of this race, as raised to the points controller.
    int AwardedPoints(PointType pointType) const { return awardedPoints[static_cast<int>(pointType)]; }
    int AwardedTrophies(TrophyType trophyType) const { return awardedTrophies[static_cast<int>(trophyType)]; }

    // The horizontal path coordinate of a plane x: -x / C on the slide, past +-1 beyond a rim.
    static float HorizontalOf(float x);

  private:
    Tally taken;
    void RaisePointEvent(PointType pointType);
    void RaiseTaskEvent(TrophyType trophyType);
    void Award(PointType pointType, TrophyType trophyType);
    float CurveOffset() const;
    void ApplyBoosts(const GameSettings& settings, float dt, float& totalBoost);
    void RampHeight(const GameSettings& settings, float dt, float& jumpOffset, float& tilt, bool& onRamp);
    void Bump(const engine::Collision2D& collision, PhysicsCharacter& other);
    void ShowHitParticles(const PhysicsCharacter& other) const;

    float boostMultiplier = 1.0f;
    float bumpInputDisableTime = 5.0f;
    float currentRampJumpTime = 0.0f;
    bool isPlayerFinished = false;
    bool playerTagged = false;
    int previousRacePosition = 0;
    engine::Ref<engine::BoxCollider2D> currentRampCollider;
    int playerBumpedByOpponentsAmount_ = 0;
    int opponentsBumpedByPlayerAmount_ = 0;
    std::array<int, 5> awardedPoints{};
    std::array<int, 10> awardedTrophies{};
};
