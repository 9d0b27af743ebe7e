#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace Korvane::GameEvents {

class GameEvent;

// Runs its wired callbacks when its value-less event is raised, while enabled.
class GameEventListener : public engine::Component {
  public:
    GameEvent* Event = nullptr;
    std::vector<std::function<void()>> Response;

    void OnEnable() override;
    void OnDisable() override;
    void OnEventRaised() {
        for (const auto& callback : Response)
            callback();
    }
};

}  // namespace Korvane::GameEvents
