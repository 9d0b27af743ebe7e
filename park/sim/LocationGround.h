#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/nav/NavMesh.h"
#include "park/sim/ParkCamera.h"

// The walkable floor of a location and what stands on it. When the location
// is shown, its navigation mesh is built and the park's camera frames it.
class LocationGround : public engine::Component {
  public:
    std::vector<engine::NavFloor> floor;
    std::vector<engine::NavObstacle> obstacles;
    engine::NavMeshBuildSettings settings;
    // What the camera keeps in view, and from which angles.
    std::vector<engine::Vector3> framed;
    std::vector<ParkCamera::Shown> framedWhileShown;
    ParkCamera::View portraitView, landscapeView;
    engine::Color skyColor = engine::Color::white;

    void OnEnable() override;
    void FrameCamera() const;
};
