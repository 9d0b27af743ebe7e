#pragma once

#include "game/ViewBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class Character;

// The iron-tube promotion after a run of lost races: the saved skin shown on
// the iron tube, and a video to try it.
class IronTubeView : public ViewBehaviour {
  public:
    engine::GameObject* skinUICamera = nullptr;
    Character* skinCharacter = nullptr;
    // Names the rider on the tube: the player's own.
    engine::Text* riderNameText = nullptr;
    engine::Button* watchAndTryButton = nullptr;

    void OnEnable() override;
    void WatchAndTry();

  protected:
    void UpdateView() override;
};
