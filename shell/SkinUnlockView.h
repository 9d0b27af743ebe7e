#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/ViewBehaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class Character;
class GameStateSwitch;

// Shown after a random skin was drawn: a bonus of points, more after a video,
// then the race scene starts over.
class SkinUnlockView : public ViewBehaviour {
  public:
    static constexpr int equipPoints = 1000;
    static constexpr int equipPointsx5 = 5000;

    engine::Button* equipButton = nullptr;
    engine::Button* closeButton = nullptr;
    // After a race, closing leads on to the next one.
    GameStateSwitch* closeAction = nullptr;
    std::vector<engine::Ref<ViewBehaviour>> disabledViews;
    // The skin won, on the player's own rider, and its name.
    Character* skinCharacter = nullptr;
    engine::Text* skinNameText = nullptr;

    void OnEnable() override;
    void Update() override;

    void EquipButtonPressed();
    void EquipButtonPressedx5();
    void CloseButtonPressed();

  protected:
    void UpdateView() override;

  private:
    void GrantAndReload(int points);
    bool rewardPending_ = false;
};
