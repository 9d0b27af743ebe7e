#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// Shows only the current location's root; a hidden location neither spawns nor listens.
class LocationsManager : public engine::Component {
  public:
    std::vector<engine::GameObject*> locations;  // index = location number

    void OnEnable() override;
    void OnDisable() override;
    void Start() override { LocationSwitched(); }
    void LocationSwitched();
};
