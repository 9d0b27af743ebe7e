#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "game/ViewState.h"

namespace engine {
class GameObject;
}

// Opens or closes a popup from a button, or leaves for the park.
class PopupAction : public engine::Component {
  public:
    PopupViewState popupViewState = PopupViewState::None;
    engine::GameObject* loading = nullptr;
    engine::GameObject* loadingslider = nullptr;

    void ShowPopupView();
    void HidePopupView();
    void Loadscene();

  private:
    std::shared_ptr<engine::AsyncOperation> loadingOp_;
};
