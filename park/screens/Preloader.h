#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class AsyncOperation;
}  // namespace engine

// The park's loading scene: shows the loading panel, sets the park's frame
// rate and quality, and replaces itself with the park scene.
class Preloader : public engine::Component {
  public:
    static constexpr const char* kParkScene = "GameScene";

    engine::GameObject* loadingScreenPanel = nullptr;
    engine::Image* loadingImagePanel = nullptr;
    // Follows the park scene's load.
    engine::Slider* loadingBar = nullptr;

    void OnEnable() override;
    void Update() override;
    void StartLoadingScreen();
    // Fades the loading image out over a second, then hides the panel.
    void StopLoadingScreen();

  private:
    std::shared_ptr<engine::AsyncOperation> loading_;
};
