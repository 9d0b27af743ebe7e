/*
 * Fills the score screen of a finished race and leads on to the double-points popup. Enabling
 * collects the racers' names and the player's row, then writes the texts and the leaderboard,
 * whose stored amounts the MultiplyNumbers routine later counts up on the podium rows. The popup
 * opens after a delay or at the first tap, whichever comes first, and isDoublePopupShown keeps it
 * from opening twice. The names must be collected before the board is filled, because they limit
 * the rows and set playerIndex.
 */
#include "race/screens/ScoreView.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "game/RequireInstance.h"
#include "game/ViewFlow.h"
#include "race/actors/Character.h"
#include "race/actors/CharacterController.h"
#include "race/actors/NickNameGenerator.h"
#include "race/actors/Opponent.h"
#include "race/progress/ScoreController.h"
#include "race/screens/UIParticleSystem.h"
#include "race/track/Movement.h"
#include "services/AudioController.h"

namespace {

// Negative values become 0 and values too large for an int become the largest int.
int ClampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

// Rows count from 0; below the podium the factor is 1, so the multiplied score equals the plain
// one.
int PlaceMultiplier(int row) {
    switch (row) {
        case 0:
            return ScoreController::FirstPlaceMultiplier;
        case 1:
            return ScoreController::SecondPlaceMultiplier;
        case 2:
            return ScoreController::ThirdPlaceMultiplier;
        default:
            return 1;
    }
}

// True only in the frame a press or touch starts, so a finger still held down from the race does
// not count.
bool TapBegan() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase == engine::TouchPhase::Began) return true;
    return false;
}

}  // namespace

void ScoreView::OnEnable() {
    const ScoreController* score = ScoreController::Instance();
    // Only a finished race has anything to show.
    if (!score || !score->IsRaceOver()) return;
    CollectNames();
    if (raceProgressView && raceProgressView->IsActive()) raceProgressView->Disable(false);
    if (!isDoublePopupShown) doublePopupTimer = StartRoutine(DoublePopupTimer());
    UpdateView();
    StartMultiplyNumbers();
}

void ScoreView::StartMultiplyNumbers() {
    // A second routine would write to the same score labels as the first.
    if (isMultiplyNumbersStarted) return;
    isMultiplyNumbersStarted = true;
    StartRoutine(MultiplyNumbers());
}

void ScoreView::Update() {
    if (isDoublePopupShown || !TapBegan()) return;
    const ViewFlow* views = ViewFlow::Instance();
    if (views && views->CurrentPopupViewState() != PopupViewState::DoublePoints) ShowDoublePopup();
}

// The smallest of the three counts, so an index below it is valid in both the names and the rows.
int ScoreView::VisibleRowCount() const {
    const size_t rows = std::min(
        {characterNamesInOrder.size(), leaderBoardElements.size(), static_cast<size_t>(kMaxLeaderboardRows)});
    return static_cast<int>(rows);
}

// Tips are picked by remainder: with 3 tips, a race total of 7 shows tips[1].
void ScoreView::UpdateView() {
    const ScoreController* score = ScoreController::Instance();
    if (!score) return;
    const bool victory = score->CurrentRacePosition() == 1;
    // The tips take turns with the races run, this one counted.
    if (tipText && !tips.empty())
        tipText->text =
            std::string("TIP:\n") + tips[static_cast<size_t>(score->TotalRaceAmount()) % tips.size()];
    if (resultText) {
        const bool moreLevels = !score->IsTotalTrackLevelMax();
        // A place other than first gets the finished text; a win announces a new level, or levels
        // to come when the last one is reached. Only that last text takes the small font.
        resultText->text = !victory ? finishedText : moreLevels ? newLevelUnlockedText : newLevelsComingText;
        resultText->fontSize = victory && !moreLevels ? smallFontSize : defaultFontSize;
    }
    StartRoutine(ScoreEffect(victory));
    FillLeaderboard(score->NonMultipliedRacePoints(), playerIndex);
}

void ScoreView::CollectNames() {
    characterNamesInOrder.clear();
    playerIndex = -1;
    const CharacterController* characters = CharacterController::Instance();
    if (!characters) return;
    for (const Movement* movement : characters->MovementsInSavedOrder()) {
        if (!movement) continue;
        const auto* opponent = movement->gameObject()->GetComponent<Opponent>();
        const auto* character = movement->gameObject()->GetComponent<Character>();
        // Taken before the push below, so the size is the index the player's name is about to get.
        // Skipped null entries do not count.
        if (character && character->isPlayer) playerIndex = static_cast<int>(characterNamesInOrder.size());
        characterNamesInOrder.push_back(opponent && !(character && character->isPlayer)
                                            ? opponent->Name()
                                            : std::string(NickNameGenerator::PlayerName));
    }
    // Without a saved order the points controller's place stands for the player's index.
    if (playerIndex < 0)
        playerIndex = std::max(RequireInstance<ScoreController>().CurrentRacePosition() - 1, 0);
}

// Here f is the player's points before the place multiplier and p is the player's row. The other
// rows' scores are derived from these two, not from points the rivals earned.
void ScoreView::FillLeaderboard(int64_t f, int p) {
    const int rows = VisibleRowCount();
    LayoutRows(rows);
    for (int i = 0; i < static_cast<int>(leaderBoardElements.size()); ++i) {
        LeaderBoardElement& row = leaderBoardElements[i];
        if (row.Row) row.Row->SetActive(i < rows);
        // Hidden rows stop here, since there may be no name at their index.
        if (i >= rows) continue;
        const int m = PlaceMultiplier(i);
        // For rivals, f is first raised to rivalPointsFloor if it is lower; the player's row keeps
        // f itself. With 100 points and p = 2, row 0 shows 100 x 22 / 20 = 110 and row 3 shows 100
        // x 19 / 20 = 95, provided the floor is no higher than 100.
        int shown;
        if (i == p) {
            shown = ClampToInt(f);
            // Rows 0 and 1 are tested before this flag in both choices, so there it stands for
            // third place.
            const bool podium = p < 3;
            const std::string& badge = p == 0   ? FirstPlaceGoldenPlacementSprite
                                       : p == 1 ? SecondPlaceGoldenPlacementSprite
                                       : podium ? ThirdPlaceGoldenPlacementSprite
                                                : GoldenPlacementSprite;
            const std::string& background = p == 0   ? FirstPlaceGoldenBackgroundSprite
                                            : p == 1 ? SecondPlaceGoldenBackgroundSprite
                                            : podium ? ThirdPlaceGoldenBackgroundSprite
                                                     : GoldenBackgroundSprite;
            for (size_t k = 0; k < row.BackgroundImages.size() && k < 2; ++k) {
                if (!row.BackgroundImages[k]) continue;
                row.BackgroundImages[k]->sprite = k == 0 ? badge : background;
                row.BackgroundImages[k]->color = playerRowColor;
            }
            for (const auto& label : {row.NameText, row.ScoreText, row.PositionText})
                if (label) label->color = engine::Color::black;
            if (row.MultiplierText) row.MultiplierText->color = playerMultiplierColor;
        } else {
            // Five per cent of the player's points per place between them, in whole
            // numbers so 0.95 x 100 stays 95; never below nothing in a large field.
            shown = ClampToInt(std::max<int64_t>(f, rivalPointsFloor) * (20 + p - i) / 20);
        }
        row.ScoreAmount = shown;
        // Multiplied in 64 bits and then clamped, as the product may not fit an int: 1,500,000,000
        // x 2 ends as 2,147,483,647. MultiplyNumbers counts from ScoreAmount to this value.
        row.MultipliedScoreAmount = ClampToInt(int64_t{shown} * m);
        if (row.ScoreText) row.ScoreText->text = std::to_string(shown);
        if (row.NameText) row.NameText->text = characterNamesInOrder[static_cast<size_t>(i)];
    }
}

void ScoreView::LayoutRows(int rows) {
    if (!leaderboardArea || rows <= 0) return;
    // The rows share the area's height, up to maxRowHeight each. An area of 400 with 8 rows gives
    // 50 a row, if the maximum allows it, and a font of at most 30.
    const float height =
        std::min(maxRowHeight, leaderboardArea->CanvasRect().height / static_cast<float>(rows));
    const int fontSize = std::min(rowFontSize, static_cast<int>(height * 0.6f));
    for (int i = 0; i < rows; ++i) {
        const LeaderBoardElement& row = leaderBoardElements[static_cast<size_t>(i)];
        auto* rect = row.Row ? row.Row->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        // Anchored to the top edge across the full width, so each row hangs down from its own
        // offset: at height 50, row 2 starts at -100. It is drawn 45 high, and the remaining tenth
        // is the gap.
        rect->anchorMin = engine::Vector2(0.0f, 1.0f);
        rect->anchorMax = engine::Vector2(1.0f, 1.0f);
        rect->pivot = engine::Vector2(0.5f, 1.0f);
        rect->anchoredPosition = engine::Vector2(0.0f, -height * static_cast<float>(i));
        rect->sizeDelta = engine::Vector2(0.0f, height * 0.9f);
        for (const auto& label : {row.NameText, row.ScoreText, row.PositionText})
            if (label) label->fontSize = fontSize;
    }
}

void ScoreView::ShowDoublePopup() {
    // After a tap the timer is still waiting and has no more work to do.
    StopRoutine(doublePopupTimer);
    if (isDoublePopupShown) return;
    isDoublePopupShown = true;
    if (ViewFlow* views = ViewFlow::Instance()) views->ShowPopupView(PopupViewState::DoublePoints);
}

engine::Routine ScoreView::DoublePopupTimer() {
    co_await engine::Seconds{doublePopupDelay};
    // Cleared first, so the StopRoutine call in ShowDoublePopup is not aimed at this routine while
    // it runs.
    doublePopupTimer = 0;
    ShowDoublePopup();
}

// Particles are for a win only, while a sound plays either way.
engine::Routine ScoreView::ScoreEffect(bool victory) {
    co_await engine::Seconds{scoreEffectDelay};
    if (victory)
        for (const auto& system : uiParticleSystems)
            if (system) system->EmitContinuous();
    if (AudioController* audio = AudioController::Instance())
        audio->PlaySound(victory ? SoundType::RaceVictory : SoundType::RaceOver, 1.0f);
}

engine::Routine ScoreView::MultiplyNumbers() {
    co_await engine::Seconds{leaderboardMultiplyDelay};
    float t = 0.0f;
    for (;;) {
        // Grows by leaderboardMultiplySpeed per second and is held at 1, so the count ends on the
        // multiplied score without passing it.
        t = engine::Mathf::Clamp01(t + engine::Time::DeltaTime() * leaderboardMultiplySpeed);
        // Only the first three rows can have a multiplier other than 1.
        const int rows = std::min(VisibleRowCount(), 3);
        for (int i = 0; i < rows; ++i) {
            LeaderBoardElement& row = leaderBoardElements[static_cast<size_t>(i)];
            // Going from 100 to 300, the label reads 200 at t = 0.5.
            const float value = static_cast<float>(row.ScoreAmount) +
                                static_cast<float>(row.MultipliedScoreAmount - row.ScoreAmount) * t;
            if (row.ScoreText) row.ScoreText->text = std::to_string(engine::Mathf::RoundToInt(value));
        }
        // Tested after the labels are written, so the pass with t at 1 still shows the final
        // scores.
        if (t >= 1.0f) break;
        co_await engine::NextFrame{};
    }
}
