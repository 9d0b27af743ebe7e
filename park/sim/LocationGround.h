#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

// The walkable floor of a location and what stands on it. When the location
// is shown, its navigation mesh is built and the main camera frames it.
class LocationGround : public engine::Component {
  public:
    std::vector<engine::NavFloor> floor;
    std::vector<engine::NavObstacle> obstacles;
    engine::NavMeshBuildSettings settings;
    engine::Vector3 cameraPosition;
    engine::Vector3 cameraLookAt;
    float cameraFieldOfView = 40.0f;

    void OnEnable() override;
    void FrameCamera() const;
};
