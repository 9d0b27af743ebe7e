#pragma once

#include "race/screens/RefreshingView.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
}  // namespace engine
class ScoreController;

// The race progress bar with the track number and the player's place.
class RaceProgressView : public RefreshingView {
  public:
    engine::Image* progressFill = nullptr;
    // The bar behind the fill: empty before the race, so the start screen does not show it.
    engine::GameObject* progressBar = nullptr;
    engine::Text* trackNumber = nullptr;
    engine::Text* positionText = nullptr;
    engine::Animator* positionAnimator = nullptr;
    int lastRacePosition = 0;
    bool isInitialized = false;
    static constexpr const char* increaseAnimatorTrigger = "Increase";
    static constexpr const char* decreaseAnimatorTrigger = "Decrease";

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Shown and hidden, and the place with it, as the points controller says.
    void Follow(ScoreController& score);
    void ShowRacePosition(bool isVisible);
    void ForceUpdateView() { UpdateView(); }
    // Shows a place, animating a change from the one shown last.
    void ShowPosition(int position);

  protected:
    void UpdateView() override;

  private:
    void PlayPositionChange(const char* play, const char* reset);
};
