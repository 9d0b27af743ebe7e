#pragma once

#include <optional>
#include <vector>
#include "engine/math/Vector3.h"

#include "engine/core/Context.h"
#include "engine/core/Ref.h"
#include "game/SingletonBehaviour.h"
#include "game/ViewBehaviour.h"
#include "race/actors/PlayerSkin.h"
#include "race/actors/RiderLook.h"
#include "race/track/RacePlayer.h"

namespace engine {
class GameObject;
}
class Movement;
class Character;
class PhysicsCharacter;

// The player's racer: start placement, tube choice, finger steering, the
// leader's crown, and the hand-over at the finish.
class PlayerController : public ControllerBehaviour<PlayerController>, public RacePlayer {
  public:
    using ControllerBehaviour<PlayerController>::Instance;

    static constexpr float audioDeltaMultiplier = 0.3f;
    static constexpr float audioDeltaTolerance = 0.2f;
    static constexpr float audioDelay = 0.5f;

    engine::Vector3 startPositionOffset;
    int playerInitialNodeIndex = 20;
    int defaultPlayerSkinIndex = 0;
    bool isRandomPlayerSkin = false;
    float positionCheckDelay = 1.5f;
    ::Movement* playerMovement = nullptr;
    Character* playerCharacter = nullptr;
    RacerMaterial ironTubeMaterial;
    engine::GameObject* crownObject = nullptr;
    engine::GameObject* markerObject = nullptr;
    // The points label over the racer: hidden until the racer lands on the slide.
    engine::Ref<ViewBehaviour> playerPositionView;
    engine::GameObject* normalTrailParticles = nullptr;
    engine::GameObject* sparkAndSmokeTrailParticles = nullptr;
    // The characters of the character select scene, in its order; the saved choice rides.
    std::vector<RiderLook> riderLooks;
    // A held steering key, the d-pad, the stick pushed over and tap-to-steer move the racer by this much a
    // frame; the physics holds it to the limit a drag has.
    float keySteeringDelta = 0.45f;
    // Stick travel (0 ... 1) that steers nothing, so a worn stick at rest leaves the racer be.
    float stickDeadZone = 0.25f;

    void Awake() override;
    void Update() override;

    void Initialize() override;
    void Enable() override;
    void Disable() override;

    ::Movement* Movement() const override { return playerMovement; }
    Character* PlayerCharacter() const { return playerCharacter; }
    int PlayerSkinIndex() const { return playerSkinIndex_; }
    // The chosen character (1-based in the save), or none when the scene has no looks.
    std::optional<RiderLook> ChosenRider() const;
    int PlayerInitialNodeIndex() const override { return playerInitialNodeIndex; }
    void RestartGameWithIronTubeActive(bool active, bool reloadScene);
    bool IsFinishLineReached() const;
    bool IsFinishTransitionDone() const;
    static bool IsIronTube() { return isIronTube; }
    int GetBumpedByOthers() const;
    int GetBumpedInOthers() const;
    bool IsPlayerOnTrack() const { return isPlayerOnTrack_; }
    bool HandledFinish() const { return isFinishLineReached_; }
    // The sideways command sent to the physics this frame, if any.
    bool SteeredThisFrame() const { return steeredThisFrame_; }
    float LastSteeringDelta() const { return lastSteeringDelta_; }

  private:
    void SetTrailRendererActive(bool active);
    engine::Routine PositionCheck();
    // Steering; false when the frame's step must end here.
    bool Steer();
    // -1 ... 1 from the steering keys, the d-pad or the stick; 0 when none is held.
    float HeldSteering() const;
    // Holding the left or the right third of the screen, for a player who cannot drag.
    bool TapSteer();
    static bool PointerInEdgeBand();
    bool FingerX(const engine::Vector3& screenPoint, float& x) const;
    // Sends a sideways command, with its sound when it is a big one.
    void Push(float delta);
    void HandleFinish();

    static constexpr engine::ContextValue<bool, struct PlayerControllerIronTube> isIronTube{};

    bool isPlayerOnTrack_ = false;
    bool isFinishLineReached_ = false;
    float startX_ = 0.0f;
    float audioTime_ = 0.0f;
    int lastInputTouchId_ = -1;
    bool isTouchMove_ = false;
    bool steeredThisFrame_ = false;
    float lastSteeringDelta_ = 0.0f;
    engine::RoutineId positionCheckRoutine_ = 0;
    int playerSkinIndex_ = 0;
    PhysicsCharacter* physicsCharacter_ = nullptr;
};
