#pragma once

#include "engine/core/Component.h"
#include "park/sim/ParkLayout.h"

struct LocationSettings;
namespace engine {
class MeshRenderer;
}

// The castle as its upgrades made it: a pennant for every level, blue round
// the keep for the lobby, red on the towers for the line, green along the
// walls for the visitors' frequency; the keep grows with the lobby, the
// towers with the line, and more towers join the walls as the line grows.
class CastleLook : public engine::Component {
  public:
    const LocationSettings* locationSettings = nullptr;  // whose levels it shows
    ParkLayout::Box castle;

    void OnEnable() override;
    // Again once the scene is awake: a first visit reads the park's record only then.
    void Start() override { Refresh(); }
    void OnDisable() override;
    void Refresh();
    // The levels it shows: lobby, line, frequency.
    int lobbyLevel() const { return lobby_; }
    int queueLevel() const { return queue_; }
    int frequencyLevel() const { return frequency_; }

  private:
    int lobby_ = 0, queue_ = 0, frequency_ = 0;
};
