/*
 * Lets an event reach listeners of different value types through one std::any call.
 */
#pragma once

#include <any>

namespace Korvane::GameEvents {

class IGameEventListener {
  public:
    virtual ~IGameEventListener() = default;
    virtual void OnEventRaised(const std::any& value) = 0;
};

}  // namespace Korvane::GameEvents
