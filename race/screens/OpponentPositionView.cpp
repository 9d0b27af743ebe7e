/*
 * Writes an opponent's nickname or race place into its label, turns the label to the camera and
 * sets its opacity. Facing and fading run per frame in Update, while the text changes on the
 * slower refresh inherited from the base. Follow fills in the name and type when the opponent
 * announces them.
 */
#include "race/screens/OpponentPositionView.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "race/actors/CharacterController.h"
#include "race/actors/Opponent.h"
#include "race/progress/FormatUtility.h"
#include "race/screens/PlayerPositionView.h"
#include "race/track/Movement.h"

void OpponentPositionView::Update() {
    // Labels are for the eye only: an unseen one neither turns nor fades.
    if (!engine::Application::visualsShown()) {
        engine::Component::Update();  // off the pass for good: nothing is shown in this run
        return;
    }
    if (canvasTransform) PlayerPositionView::FaceCamera(*canvasTransform);
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !positionText) return;
    // The distance stays squared, so the thresholds in LabelAlpha are squared units too.
    const float sqrDistance = (camera->transform().position() - transform().position()).SqrMagnitude();
    positionText->color = engine::Color(1.0f, 1.0f, 1.0f, LabelAlpha(sqrDistance, positionText->color.a));
}

float OpponentPositionView::LabelAlpha(float sqrDistance, float current) {
    // Above 1 near the camera: drawn fully opaque.
    if (sqrDistance < farFadeDistance) return sqrDistance * fadeDistanceMultiplier;
    // Past the far distance the label thins out: at 2500 it is 1250 / 2500 = 0.5. Close up the
    // line above gives 100 * 0.0075 = 0.75, and reaches 1 at about 133.
    if (sqrDistance > farFadeDistance) return engine::Mathf::Clamp01(farFadeDistance / sqrDistance);
    return current;
}

void OpponentPositionView::Follow(Opponent& opponent) {
    const engine::Ref<OpponentPositionView> self(this);
    opponent.Named.Subscribe([self](const Opponent& named) {
        if (!self) return;
        // A hidden type leaves the indicator as it was, so the place is then shown without a newly
        // set suffix.
        if (named.IsOpponentTypeVisible())
            self->SetOpponentType(std::string(kOpponentTypeNames.Name(named.Type())));
        self->SetOpponentNickName(named.Name());
    });
}

void OpponentPositionView::SetOpponentType(const std::string& opponentTypeName) {
    // Keeps the first two letters, or fewer if the name is shorter: "Fast" would give " (Fa)".
    opponentTypeIndicator = " (" + opponentTypeName.substr(0, 2) + ")";
}

void OpponentPositionView::UpdateView() {
    // Near the finish line the label keeps its last text.
    if (!positionText || !engine::Application::visualsShown() || (movement && movement->IsNearFinishLine()))
        return;
    if (positionTextType == PositionTextType::NickName) {
        positionText->text = opponentNickName;
        return;
    }
    const CharacterController* characters = CharacterController::Instance();
    if (!characters || !movement) return;
    positionText->text =
        FormatUtility::Ordinal(characters->GetOpponentRacePosition(movement)) + opponentTypeIndicator;
}
