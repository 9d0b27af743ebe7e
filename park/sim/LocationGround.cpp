/*
 * On each enable, builds the navigation mesh, then poses the main camera; its position is set
 * before LookAt, because the aim depends on it.
 */
#include "park/sim/LocationGround.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/Camera.h"

void LocationGround::OnEnable() {
    engine::NavMesh::Build(floor, obstacles, settings);
    FrameCamera();
}

void LocationGround::FrameCamera() const {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    camera->transform().SetPosition(cameraPosition);
    camera->transform().LookAt(cameraLookAt);
    camera->fieldOfView = cameraFieldOfView;
}
