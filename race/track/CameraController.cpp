#include "race/track/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "race/actors/PlayerController.h"
#include "race/track/Movement.h"
#include "shell/GameController.h"

void CameraController::LateUpdate() {
    PlayerController* player = PlayerController::Instance();
    if (!mainCamera || !player || !player->Movement()) return;
    const Movement& racer = *player->Movement();
    const engine::Vector3 forward = racer.Forward();
    if (forward.SqrMagnitude() < 1e-6f) return;
    const GameSettings& s = GameController::Instance()->GameSettings();
    // Behind the racer along the slide, raised along the floor's normal, looking down the slide.
    const engine::Vector3 up = racer.Up().SqrMagnitude() > 1e-6f ? racer.Up() : engine::Vector3::up;
    const engine::Vector3 target = racer.PositionOnPath();
    const engine::Vector3 eye = target - forward * s.CameraDistance + up * s.CameraElevation;
    mainCamera->fieldOfView = s.CameraZoom;
    mainCamera->transform().SetPosition(eye);
    mainCamera->transform().SetRotation(engine::Quaternion::LookRotation(target + forward * 10.0f - up * 2.0f - eye, up));
}
