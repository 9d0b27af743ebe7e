#pragma once

#include "game/ViewBehaviour.h"

namespace engine {
class Animator;
class Text;
class Transform;
}  // namespace engine
class ScoreController;

// The label over the player's racer that pops up the points just earned.
class PlayerPositionView : public ViewBehaviour {
  public:
    engine::Transform* canvasTransform = nullptr;
    engine::Text* earnedPointsText = nullptr;
    engine::Animator* earnedPointsAnimator = nullptr;
    static constexpr const char* earnedPointsPrefix = "+";

    void Update() override;
    void Enable(bool isInstant) override;
    // Pops up every award of the points controller.
    void Follow(ScoreController& score);
    void ShowEearnedPoints(int points);

    // Turns the canvas's forward axis to the camera, with the camera's up as up.
    static void FaceCamera(engine::Transform& canvas);

  protected:
    void UpdateView() override {}
};
