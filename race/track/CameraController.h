#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/fx/Camera.h"
#include "engine/math/Vector3.h"
#include "game/SingletonBehaviour.h"

namespace engine {
class DataReader;
}

class Movement;
class Slide;

// The race camera: follows a point on the path ahead of the player's racer,
// blends the path's direction with the racer's heading, sways with its
// sideways position and jump height, and widens its view for a moment on
// boosters and ramps. GameSettings.CinematicMode picks one of four presentations.
class CameraController : public ControllerBehaviour<CameraController> {
  public:
    // The six values a presentation mode sets.
    struct Presentation {
        float forwardMultiplier = 1.0f;
        float rightMultiplier = 1.0f;
        float distanceMultiplier = 1.0f;
        float sideOffsetRotation = 0.0f;
        float sideDistance = 0.0f;
        float additionalRotation = 0.0f;
    };

    static constexpr float baseSmoothSpeed = 0.5f;
    static constexpr float speedBoosterFovMultiplier = 1.4f;
    static constexpr float speedBoosterTransitionIn = 2.0f;
    static constexpr float speedBoosterTransitionOut = 1.0f;
    static constexpr float speedBoosterFovMax = 135.0f;

    // Editor values.
    float playerHorizontalPositionSway = 1.0f;
    float playerHorizontalRotationSway = 1.0f;
    float playerHorizontalSmoothing = 10.0f;
    float playerElevationPositionMultiplier = 0.2f;
    float playerElevationRotationMultiplier = 1.0f;
    bool isCameraPredictionEnabled = true;
    engine::Camera* mainCamera = nullptr;
    // The player's racer; the player controller's when left unset.
    engine::Ref<::Movement> playerMovement;

    // The editor values above, from the scene's data.
    void LoadEditorValues(const engine::DataReader& reader);

    void FixedUpdate() override;

    void Initialize() override;
    void Enable() override { isCameraEnabled = true; }
    void Disable() override { isCameraEnabled = false; }
    void ActivateSpeedBoosterEffect(float speedBoosterMultiplier);

    // False for a mode outside 0 ... 3.
    static bool PresentationOf(int cinematicMode, Presentation& out);
    // The widest view a booster or ramp effect reaches from a resting field of view.
    static float SpeedBoosterFovTarget(float defaultFov, float speedBoosterMultiplier);

    engine::Camera* Camera() const { return mainCamera; }
    bool IsCameraEnabled() const { return isCameraEnabled; }
    bool IsSpeedBoosterEffectRunning() const { return IsRoutineRunning(fovRoutine); }
    const Presentation& CurrentPresentation() const { return presentation; }
    const engine::Vector3& OffsetPosition() const { return offsetPosition; }
    const engine::Vector3& OffsetRotation() const { return offsetRotation; }
    const engine::Vector3& Up() const { return up; }
    const engine::Vector3& Forward() const { return forward; }
    int CameraPredictionNodeOffset() const { return cameraPredictionNodeOffset; }
    float PositionEasing() const { return positionEasing; }
    float RotationEasing() const { return rotationEasing; }
    // The node whose frame the camera looks ahead to for a player at a node.
    int PredictionNode(int playerNode) const;

  private:
    engine::Routine SpeedBoosterFovRoutine(float speedBoosterMultiplier);
    ::Movement* Player() const;
    engine::Vector3 RightOf() const;

    engine::Ref<::Slide> currentSlide;
    int cameraPredictionNodeOffset = 0;
    engine::Vector3 offsetPosition;
    engine::Vector3 offsetRotation;
    float positionEasing = 0.0f;
    float rotationEasing = 0.0f;
    engine::Vector3 up;
    engine::Vector3 forward;
    engine::Vector3 velocity;
    bool isCameraEnabled = false;
    engine::RoutineId fovRoutine{};
    engine::Vector3 playerPositionOffset;
    engine::Vector3 playerRotationOffset;
    // Where the racer crossed the finish line, while it glides on into the pool.
    std::optional<engine::Vector3> finishPosition;
    // Mode 0's values until a mode is applied: an unknown mode then keeps a usable camera.
    Presentation presentation;
};
