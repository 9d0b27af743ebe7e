/*
 * Copies the current race points into the text on each timed refresh.
 */
#include "race/screens/RaceView.h"

#include <string>

#include "engine/ui/Text.h"
#include "race/progress/ScoreController.h"

void RaceView::UpdateView() {
    const ScoreController* score = ScoreController::Instance();
    if (pointsText && score) pointsText->text = std::to_string(score->CurrentRacePoints());
}
