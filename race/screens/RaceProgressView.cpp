/*
 * Drives the race HUD from two clocks: the fill moves every frame with the player's node on the
 * slide, while the place text is refreshed by the timed routine of the base class. Enabling seeds
 * the last shown place and fills the texts before that routine starts. Events of the points
 * controller show and hide the view and the place text.
 */
#include "race/screens/RaceProgressView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/RaceFlow.h"
#include "race/actors/CharacterController.h"
#include "race/actors/PlayerController.h"
#include "race/progress/FormatUtility.h"
#include "race/progress/ScoreController.h"
#include "race/track/Movement.h"
#include "race/track/Slide.h"
#include "race/track/Track.h"
#include "race/track/TrackController.h"

void RaceProgressView::OnEnable() {
    // The place is seeded before UpdateView, so the first one shown is animated only if it differs
    // from the controller's. UpdateView is called directly because the refresh routine waits one
    // delay before its first pass.
    if (!isInitialized) {
        const ScoreController* score = ScoreController::Instance();
        if (score) {
            lastRacePosition = score->CurrentRacePosition();
            if (trackNumber) trackNumber->text = std::to_string(score->TotalTrackLevel());
        }
        UpdateView();
        isInitialized = true;
    }
    StartRefresh();
}

void RaceProgressView::OnDisable() {
    // Makes the next enabling read the track number and the starting place again.
    isInitialized = false;
    RefreshingView::OnDisable();
}

void RaceProgressView::Update() {
    const RaceFlow* game = RaceFlow::Instance();
    const bool racing = game && game->CurrentGameState() == GameState::Race;
    // Kept while the view fades away over the results.
    const bool shown = racing || (game && game->CurrentGameState() == GameState::Score);
    if (progressBar && progressBar->activeSelf() != shown) progressBar->SetActive(shown);
    if (!racing || !progressFill) return;
    const PlayerController* player = PlayerController::Instance();
    const TrackController* tracks = TrackController::Instance();
    const Track* track = tracks ? tracks->Track() : nullptr;
    const Slide* slide = track ? track->Slide() : nullptr;
    // A slide without nodes would mean dividing by zero below.
    if (!player || !player->Movement() || !slide || slide->NodeCount() == 0) return;
    // Node 50 of 200 fills 0.25 of the bar; without the casts, integer division would give 0
    // there.
    progressFill->fillAmount =
        static_cast<float>(player->Movement()->CurrentNodeIndex()) / static_cast<float>(slide->NodeCount());
}

void RaceProgressView::Follow(ScoreController& score) {
    // The controller may raise these events after the view is gone, so both callbacks check the
    // Ref.
    const engine::Ref<RaceProgressView> self(this);
    score.RaceProgressShown.Subscribe([self](bool shown) {
        if (!self) return;
        if (shown)
            self->Enable(false);
        else
            self->Disable(false);
    });
    score.RacePositionShown.Subscribe([self](bool shown) {
        if (self) self->ShowRacePosition(shown);
    });
}

void RaceProgressView::ShowRacePosition(bool isVisible) {
    if (positionText) positionText->SetEnabled(isVisible);
}

void RaceProgressView::UpdateView() {
    const RaceFlow* game = RaceFlow::Instance();
    const ScoreController* score = ScoreController::Instance();
    // During the score state the text keeps the last place written.
    if (!game || !score || game->CurrentGameState() == GameState::Score) return;
    const CharacterController* characters = CharacterController::Instance();
    // Live places come from the characters, but once the race is over the controller's place is
    // used, so the characters are needed only before that.
    if (!score->IsRaceOver() && !characters) return;
    ShowPosition(score->IsRaceOver() ? score->CurrentRacePosition() : characters->GetPlayerRacePosition());
}

void RaceProgressView::ShowPosition(int position) {
    if (positionText) positionText->text = FormatUtility::Ordinal(position);
    // A smaller number is a better place: going from 3 to 2 plays "Increase", from 2 to 3
    // "Decrease", and an unchanged place plays nothing.
    if (position < lastRacePosition) {
        PlayPositionChange(increaseAnimatorTrigger, decreaseAnimatorTrigger);
        lastRacePosition = position;
    } else if (position > lastRacePosition) {
        PlayPositionChange(decreaseAnimatorTrigger, increaseAnimatorTrigger);
        lastRacePosition = position;
    }
}

void RaceProgressView::PlayPositionChange(const char* play, const char* reset) {
    if (!positionAnimator) return;
    // Clears the opposite trigger too, so an earlier change still waiting to play cannot follow
    // the newer one.
    positionAnimator->ResetTrigger(reset);
    positionAnimator->ResetTrigger(play);
    positionAnimator->SetTrigger(play);
}
