#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"
#include "game/ViewBehaviour.h"
#include "race/screens/LeaderBoardElement.h"

class UIParticleSystem;

// The main screen after a race: headline, tip, the leaderboard of all racers
// with the top three counting up to their place multipliers, the victory
// effect, and the double-points popup a moment later or at the first tap.
class ScoreView : public ViewBehaviour {
  public:
    // More rows would not fit the screen; larger fields show their first 31 places.
    static constexpr int kMaxLeaderboardRows = 31;
    static constexpr float scoreEffectDelay = 0.5f;
    static constexpr float doublePopupDelay = 2.1f;
    static constexpr float leaderboardMultiplyDelay = 0.4f;
    static constexpr float leaderboardMultiplySpeed = 0.75f;
    static constexpr int defaultFontSize = 96;
    static constexpr int smallFontSize = 80;
    static constexpr const char* finishedText = "Finished";
    static constexpr const char* newLevelUnlockedText = "New level unlocked!";
    static constexpr const char* newLevelsComingText = "Expect more levels soon!";
    // Shown in turn, one per race (data/ui/ScoreScreens.json).
    std::vector<std::string> tips;
    // The rivals' points come from the player's: below this many, theirs come from it instead, so a race
    // without points does not show a board of zeros.
    int rivalPointsFloor = 0;

    engine::Ref<engine::Text> resultText;
    engine::Ref<engine::Text> tipText;
    std::vector<engine::Ref<UIParticleSystem>> uiParticleSystems;
    engine::Ref<ViewBehaviour> raceProgressView;
    std::vector<LeaderBoardElement> leaderBoardElements;
    // The shown rows share this area, none taller than maxRowHeight.
    engine::Ref<engine::RectTransform> leaderboardArea;
    float maxRowHeight = 110.0f;
    int rowFontSize = 48;
    std::string FirstPlaceGoldenBackgroundSprite, FirstPlaceGoldenPlacementSprite;
    std::string SecondPlaceGoldenBackgroundSprite, SecondPlaceGoldenPlacementSprite;
    std::string ThirdPlaceGoldenBackgroundSprite, ThirdPlaceGoldenPlacementSprite;
    std::string GoldenBackgroundSprite, GoldenPlacementSprite;
    // The renderer draws images as tinted panels, so the player's row also takes this tint.
    engine::Color playerRowColor{1.0f, 0.8f, 0.2f, 1.0f};
    // The multiplier on the player's row, which the podium's own colour would not read on.
    engine::Color playerMultiplierColor = engine::Color::black;
    std::vector<std::string> characterNamesInOrder;

    void OnEnable() override;
    void Update() override;

    // Rows in use: one per racer, at most the rows the screen has.
    int VisibleRowCount() const;
    // Fills the rows from characterNamesInOrder: f is the player's points
    // before the place multiplier, p the player's index in finishing order.
    void FillLeaderboard(int64_t f, int p);
    // Counts the top three up to their multiplied scores; runs once.
    void StartMultiplyNumbers();
    bool IsDoublePopupShown() const { return isDoublePopupShown; }

  protected:
    void UpdateView() override;

  private:
    void CollectNames();
    void LayoutRows(int rows);
    void ShowDoublePopup();
    engine::Routine DoublePopupTimer();
    engine::Routine ScoreEffect(bool victory);
    engine::Routine MultiplyNumbers();

    bool isMultiplyNumbersStarted = false;
    // Opened once: after collecting, a tap on the continue button must not bring it back.
    bool isDoublePopupShown = false;
    int playerIndex = 0;
    engine::RoutineId doublePopupTimer = 0;
};
