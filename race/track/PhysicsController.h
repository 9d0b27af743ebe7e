#pragma once

#include "shell/SingletonBehaviour.h"

// Takes its part in the race flow; its race work arrives with its own feature.
class PhysicsController : public ControllerBehaviour<PhysicsController> {
public:
    // Places the track's ramp colliders; ramps come with the track issue.
    void InitializeRamps() {}
    void Initialize() override {}
    void Enable() override {}
    void Disable() override {}
};
