#include "park/sim/LocationGround.h"

#include "engine/core/GameObject.h"
#include "engine/fx/Camera.h"

void LocationGround::OnEnable() {
    engine::NavMesh::Build(floor, obstacles, settings);
    FrameCamera();
}

void LocationGround::FrameCamera() const {
    engine::Camera* camera = engine::Camera::main();
    auto* rig = camera ? camera->GetComponent<ParkCamera>() : nullptr;
    // The location's sky, which is also the haze of its distance.
    if (camera) camera->backgroundColor = skyColor;
    if (rig) rig->Frame(framed, framedWhileShown, portraitView, landscapeView);
}
