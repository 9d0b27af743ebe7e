#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/fx/Material.h"
#include "engine/fx/Mesh.h"

namespace engine {
class GameObject;
class MeshRenderer;
class TrailRenderer;
}  // namespace engine
class Character;
struct RiderLook;
class Movement;

// What a racer looks like: a character of the select scene seated in a swim
// ring, in the colours of its skin and tube. The model hangs under the
// racer's tube, so it shows the pose the movement computes (steering, bumps,
// ramp tilt, the wobble in the finish pool); it glows while bumped from behind.
class RacerVisual : public engine::Component {
  public:
    // Editor value: the select scene's character drawn, 1 ... 7; 0 for the player's own choice.
    int character = 0;

    void Awake() override;
    void LateUpdate() override;

    // A gold crown over the rider's head, shown while its racer leads (hidden at first).
    static engine::GameObject* AddCrown(engine::GameObject* racer);
    // The arrow that tells the player which racer is theirs while not leading.
    static engine::GameObject* AddMarker(engine::GameObject* racer);

  private:
    void ApplyLook();

    Movement* movement_ = nullptr;
    Character* character_ = nullptr;
    engine::MeshRenderer* renderer_ = nullptr;
    engine::TrailRenderer* wake_ = nullptr;
    engine::Vector3 wakeHead_;
    bool applied_ = false;
    const RiderLook* appliedRider_ = nullptr;
    std::string appliedSkinName_, appliedTubeName_;
};
