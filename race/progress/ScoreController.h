/*
 * Declares the race's score keeper and the table rows it is set up from. Race code awards through
 * the RaceScore overrides, displays follow the events or read the getters, and spending goes
 * through the Remove methods. The points of the current race stay apart from the saved balance
 * until they are collected.
 */
#pragma once

#include <map>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Event.h"
#include "game/GameEventArg.h"
#include "game/PointTypes.h"
#include "game/SingletonBehaviour.h"
#include "race/track/RaceScore.h"

namespace engine {
class DataReader;
}
class SessionState;

struct Point {
    ::PointType PointType = ::PointType::WaterRamp;
    int PointAmount = 0;
};

struct Trophy {
    ::TrophyType TrophyType = ::TrophyType::WaterRamp;
    int TrophyAmount = 0;
};

// The race's progress numbers: track and difficulty level, race count, the
// points and trophy balances, and the points of the race being run.
class ScoreController : public ControllerBehaviour<ScoreController>, public RaceScore {
  public:
    using ControllerBehaviour<ScoreController>::Instance;

    static constexpr int FirstPlaceMultiplier = 5;
    static constexpr int SecondPlaceMultiplier = 3;
    static constexpr int ThirdPlaceMultiplier = 2;
    static constexpr int totalTrackLevelMax = 100;
    static constexpr int difficultyLevelIncreaseRate = 3;
    // The worst place that still completes the level; at 1, only a first place moves the track
    // level on.
    static constexpr int trackUnlockPositionLimit = 1;
    static constexpr float scoreGameStateDelay = 0.9f;
    static constexpr int ironTubePromotionLostRaceAmount = 3;
    static constexpr bool isIronTubePromotionEnabled = false;

    // What the race's displays follow: the progress bar comes with a race set up and goes when the race
    // interface is off, the place shows while points count, each award pops up over the player, and the
    // start screen's balance follows what was spent.
    engine::Event<bool> RaceProgressShown;
    engine::Event<bool> RacePositionShown;
    engine::Event<int> RacePointsEarned;
    engine::Event<> TotalPointsSpent;
    // Start copies both tables into maps, so entries changed after it have no effect on awards.
    std::vector<Point> pointsSetup;
    std::vector<Trophy> trophiesSetup;
    // May stay null. Otherwise a finished race sets its isReload: true for a failed level, false
    // for a completed one.
    SessionState* sessionState = nullptr;
    Korvane::GameEvents::GameEventArg* levelCompleted = nullptr;
    Korvane::GameEvents::GameEventArg* levelFailed = nullptr;

    // Reads the point and trophy tables.
    void LoadTables(const engine::DataReader& reader);

    void Start() override;
    void Initialize() override;
    void Enable() override;
    void Disable() override;

    void AddRacePoints(PointType type) override;
    void AddRaceTrophies(TrophyType type) override;
    void SetRaceOver() override;
    void CollectRacePoints(CollectType collectType);
    int GetRacePoints(CollectType collectType) const;
    void RemoveTotalPoints(int points);
    // RemoveTotalPoints makes no such test itself, so ask here before spending.
    bool IsEnoughTotalPoints(int points) const { return TotalPoints() >= points; }
    void RemoveTotalTrophies(int trophies);
    bool IsEnoughTotalTrophies(int trophies) const { return TotalTrophies() >= trophies; }
    void SetPointsMultiplier(float multiplier);
    static int GetMultiplierForPosition(int position);
    void ShowRacePosition(bool show);
    void DidShowIronTubePromotion() { lostRaceAmount = 0; }
    static void ZeroCurrentRaceAmount() { currentRaceAmount = 0; }
    void ReportScore(int score);

    int TotalTrackLevel() const override { return totalTrackLevel_; }
    int TotalRaceAmount() const override { return totalRaceAmount_; }
    int TotalDifficultyLevel() const override { return totalDifficultyLevel_; }
    int TotalPoints() const { return totalPoints_; }
    int TotalTrophies() const { return totalTrophies_; }
    // Not a live place: it holds last place from Initialize until SetRaceOver reads the final one.
    int CurrentRacePosition() const { return currentRacePosition_; }
    // The plain sum of awards during the race; after SetRaceOver, that sum times the place
    // multiplier.
    int CurrentRacePoints() const { return currentRacePoints_; }
    // Stays 0 until SetRaceOver, since trophies come from the tasks completed there.
    int CurrentRaceTrophies() const { return currentRaceTrophies_; }
    int NonMultipliedRacePoints() const { return nonMultipliedRacePoints_; }
    bool IsRaceOver() const { return isRaceOver_; }
    // The race points were banked (collected or doubled) after this race.
    bool HasCollected() const { return hasCollected_; }
    bool WasDoubled() const { return wasDoubled_; }
    bool JustUnlockedDailySkin() const { return justUnlockedDailySkin_; }
    bool IsRacePointsEnabled() const { return isRacePointsEnabled_; }
    bool IsRacePositionShown() const { return racePositionShown_; }
    float PointsMultiplier() const { return pointsMultiplier_; }
    static int CurrentRaceAmount() { return currentRaceAmount; }
    bool IsTotalTrackLevelMax() const { return previousTotalTrackLevel_ >= totalTrackLevelMax; }
    bool CanShowIronTubePromotion() const;

    // Kept through a constant handle, not as a field of the object; static, like the race count
    // below, which lets ZeroCurrentRaceAmount work without an instance.
    static constexpr engine::ContextValue<int, struct ScoreControllerLostRaces> lostRaceAmount{};
    static constexpr engine::ContextValue<int, struct ScoreControllerCurrentRaces> currentRaceAmount{};

  private:
    static int DifficultyFor(int trackLevel);
    void IncreaseTrackLevel();
    void IncreaseRaceCount();
    void AddPlaceTrophies();
    void UpdateIronTubePromotionCounter();
    void CompleteTasks();
    engine::Routine GoToScoreAfterDelay(float seconds);

    std::map<PointType, Point> pointsDictionary_;
    std::map<TrophyType, Trophy> trophiesDictionary_;
    // True from Enable until SetRaceOver or Disable. Awards are dropped while it is false, and
    // collecting or spending does nothing while it is true.
    bool isRacePointsEnabled_ = false;
    bool racePositionShown_ = false;
    // Start sets it equal to totalTrackLevel_; a raise leaves it one behind, 7 after going from 7
    // to 8.
    int previousTotalTrackLevel_ = 1;
    float pointsMultiplier_ = 1.0f;
    int totalTrackLevel_ = 1;
    int totalRaceAmount_ = 0;
    int totalDifficultyLevel_ = 1;
    int totalPoints_ = 0;
    int totalTrophies_ = 0;
    int currentRacePosition_ = 1;
    int currentRacePoints_ = 0;
    int currentRaceTrophies_ = 0;
    int nonMultipliedRacePoints_ = 0;
    bool isRaceOver_ = false;
    bool justUnlockedDailySkin_ = false;
    // Guards the pay-out: once true, CollectRacePoints returns at once until Initialize clears it
    // for the next race.
    bool hasCollected_ = false;
    bool wasDoubled_ = false;
};
