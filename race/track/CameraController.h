#pragma once

#include "engine/fx/Camera.h"
#include "shell/SingletonBehaviour.h"

// The race camera. Its presentation modes and effects come with the camera
// feature; until then it trails the player's racer along the slide.
class CameraController : public ControllerBehaviour<CameraController> {
public:
    engine::Camera* mainCamera = nullptr;

    void LateUpdate() override;
    void Initialize() override {}
    void Enable() override {}
    void Disable() override {}
};
