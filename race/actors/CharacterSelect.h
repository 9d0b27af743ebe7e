#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"

// The character select scene. Until characters can be chosen it goes
// straight on to the race scene.
class CharacterSelect : public engine::Component {
  public:
    void Start() override {
        loading_ = engine::SceneManager::LoadSceneAsync("Main", engine::LoadSceneMode::Single);
    }
    const engine::AsyncOperation* loading() const { return loading_.get(); }

  private:
    std::shared_ptr<engine::AsyncOperation> loading_;
};
