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
    const engine::Vector3 target = racer.PositionOnPath();
    const engine::Vector3 eye = target - forward * s.CameraDistance + engine::Vector3::up * s.CameraElevation;
    mainCamera->fieldOfView = s.CameraZoom;
    mainCamera->transform().SetPosition(eye);
    mainCamera->transform().SetRotation(
        engine::Quaternion::LookRotation(target + forward * 6.0f - eye, engine::Vector3::up));
}
