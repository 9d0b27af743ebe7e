#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// The park's loading scene: shows the loading panel, sets the park's frame
// rate and quality, and replaces itself with the park scene.
class Preloader : public engine::Component {
  public:
    static constexpr const char* kParkScene = "GameScene";

    engine::GameObject* loadingScreenPanel = nullptr;
    engine::Image* loadingImagePanel = nullptr;

    void OnEnable() override;
    void StartLoadingScreen();
    // Fades the loading image out over a second, then hides the panel.
    void StopLoadingScreen();
};
