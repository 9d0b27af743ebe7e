#include "race/screens/PlayerPositionView.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/Animator.h"
#include "engine/fx/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Text.h"
#include "race/progress/ScoreController.h"

void PlayerPositionView::FaceCamera(engine::Transform& canvas) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 toCamera = camera->transform().position() - canvas.position();
    if (toCamera.SqrMagnitude() <= 0.0f) return;
    canvas.SetRotation(engine::Quaternion::LookRotation(toCamera, camera->transform().up()));
}

void PlayerPositionView::Update() {
    // Labels are for the eye only.
    if (!engine::Application::visualsShown()) {
        engine::Component::Update();  // off the pass for good: nothing is shown in this run
        return;
    }
    if (canvasTransform) FaceCamera(*canvasTransform);
}

void PlayerPositionView::Enable(bool isInstant) {
    // Points counted while the label was hidden are not popped up late, away from where they were earned.
    if (earnedPointsAnimator) earnedPointsAnimator->ResetTrigger("Show");
    ViewBehaviour::Enable(isInstant);
}

void PlayerPositionView::Follow(ScoreController& score) {
    const engine::Ref<PlayerPositionView> self(this);
    score.RacePointsEarned.Subscribe([self](int points) {
        if (self) self->ShowEearnedPoints(points);
    });
}

void PlayerPositionView::ShowEearnedPoints(int points) {
    if (earnedPointsText) earnedPointsText->text = earnedPointsPrefix + std::to_string(points);
    if (earnedPointsAnimator) earnedPointsAnimator->SetTrigger("Show");
}
