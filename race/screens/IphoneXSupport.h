#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

// The safe-area adapter for notched phones. The desktop window has no notch,
// so applying it changes nothing; the tablet test is kept for layouts.
class IphoneXSupport : public engine::Component {
  public:
    static constexpr float tabletAspect = 0.75f;

    engine::Camera* cam = nullptr;
    bool autoRun = true;
    bool debugForceApply = false;
    bool debugPreventApply = false;
    std::vector<engine::GameObject*> hudParents;
    std::vector<engine::GameObject*> squeezeItems;
    engine::Vector2 defaultMin{0.0f, 0.0f};
    engine::Vector2 defaultMax{1.0f, 1.0f};

    void OnEnable() override {}
    void ApplySafeArea() {}

    static bool IsTablet(const engine::Camera& camera);
    // Width over height; at least 0.75 is a tablet.
    static bool IsTabletAspect(float aspect) { return aspect >= tabletAspect; }
    static bool IsPhoneX(const engine::Camera&) { return false; }
};
