/*
 * Keeps a race's score from set-up to pay-out and carries level, race count and balances over to
 * the save. Start fills the lookup maps and totals; each race then goes through Initialize,
 * Enable, the awards, SetRaceOver and a collect. isRacePointsEnabled_ is the gate they share:
 * awards need it open, banking and spending need it shut. SetRaceOver works in a fixed order
 * because its later steps read what the earlier ones left. Race points reach the saved balance
 * only through CollectRacePoints.
 */
#include "race/progress/ScoreController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/storage/DataReader.h"
#include "game/RaceFlow.h"
#include "game/RequireInstance.h"
#include "game/SaveController.h"
#include "race/actors/CharacterController.h"
#include "race/actors/OpponentController.h"
#include "race/actors/PlayerController.h"
#include "race/progress/MissionAnalytics.h"
#include "race/progress/TaskController.h"
#include "race/progress/TutorialController.h"
#include "services/AnalyticsManager.h"
#include "services/AudioController.h"
#include "services/SendDeltaEvent.h"
#include "services/SessionState.h"

using engine::Log;

// Refills both tables, so a second call replaces the first set. Start copies them into the maps
// that awards use, so this has to run before Start.
void ScoreController::LoadTables(const engine::DataReader& reader) {
    pointsSetup.clear();
    trophiesSetup.clear();
    for (const auto& entry : reader.Array("points")) {
        Point point;
        point.PointType = entry.Enum("type", kPointTypeNames);
        point.PointAmount = entry.Int("amount", 0, 1000000);
        for (const Point& earlier : pointsSetup)
            if (earlier.PointType == point.PointType)
                entry.Fail("type", "is a point type an earlier entry has");
        pointsSetup.push_back(point);
    }
    for (const auto& entry : reader.Array("trophies")) {
        Trophy trophy;
        trophy.TrophyType = entry.Enum("type", kTrophyTypeNames);
        trophy.TrophyAmount = entry.Int("amount", 0, 1000000);
        for (const Trophy& earlier : trophiesSetup)
            if (earlier.TrophyType == trophy.TrophyType)
                entry.Fail("type", "is a trophy type an earlier entry has");
        trophiesSetup.push_back(trophy);
    }
    reader.WarnUnread();
}

// Rounds up, so a difficulty spans three levels: 1 to 3 give 1, 4 gives (4 + 2) / 3 = 2, and 100
// gives 34.
int ScoreController::DifficultyFor(int trackLevel) {
    return (trackLevel + difficultyLevelIncreaseRate - 1) / difficultyLevelIncreaseRate;
}

// emplace refuses a type the map already holds, so a repeated table entry throws instead of
// quietly losing its amount.
void ScoreController::Start() {
    for (const Point& p : pointsSetup)
        if (!pointsDictionary_.emplace(p.PointType, p).second)
            throw std::logic_error("ScoreController: two entries for one point type");
    for (const Trophy& t : trophiesSetup)
        if (!trophiesDictionary_.emplace(t.TrophyType, t).second)
            throw std::logic_error("ScoreController: two entries for one trophy type");

    const ::SaveSettings& saved = RequireInstance<RaceFlow>().SaveSettings();
    // A saved level outside 1 to 100 is pulled into range: 0 becomes 1 and 140 becomes 100.
    totalTrackLevel_ = std::clamp(saved.TotalTrackLevel, 1, totalTrackLevelMax);
    totalRaceAmount_ = std::max(saved.TotalRaceAmount, 0);
    totalDifficultyLevel_ = DifficultyFor(totalTrackLevel_);
    totalTrophies_ = SaveController::GetTrophyCount();
    totalPoints_ = SaveController::GetPointCount();
    previousTotalTrackLevel_ = totalTrackLevel_;
    MissionAnalytics::Install();
    Log::Info("ScoreController: TotalDifficultyLevel: " + std::to_string(totalDifficultyLevel_) +
              " / TotalTrackLevel: " + std::to_string(totalTrackLevel_) +
              " / TotalRaceAmount: " + std::to_string(totalRaceAmount_));
}

// Resets what belongs to one race; the totals and the points multiplier stay. Disable comes first
// so that no award counts before Enable.
void ScoreController::Initialize() {
    Disable();
    currentRaceTrophies_ = currentRacePoints_ = nonMultipliedRacePoints_ = 0;
    isRaceOver_ = false;
    justUnlockedDailySkin_ = false;
    hasCollected_ = false;
    wasDoubled_ = false;
    // Last place until SetRaceOver reads the real one: seven opponents give 8. A player who has
    // not reached the finish line is settled with this place.
    currentRacePosition_ = RequireInstance<OpponentController>().OpponentAmount() + 1;
    RaceProgressShown.Raise(true);
}

void ScoreController::Enable() {
    isRacePointsEnabled_ = true;
    ShowRacePosition(true);
    // The count does not yet include the race now starting; SetRaceOver raises it, and only for a
    // finished race.
    MissionAnalytics::MissionStarted(totalRaceAmount_);
    RequireInstance<AudioController>().PlaySound(SoundType::RaceStart, 1.0f);
    if (!RequireInstance<RaceFlow>().GameSettings().ShowRaceUI) {
        RaceProgressShown.Raise(false);
        RequireInstance<TutorialController>().Disable();
        RequireInstance<TutorialController>().SetEnabled(false);
    }
}

void ScoreController::Disable() {
    isRacePointsEnabled_ = false;
    ShowRacePosition(false);
}

// The type is looked up before the gate is checked, so an undefined one is logged even while
// points are off. With the multiplier at 1.5, an amount of 10 earns 15.
void ScoreController::AddRacePoints(PointType type) {
    auto it = pointsDictionary_.find(type);
    if (it == pointsDictionary_.end()) {
        Log::Error("ScoreController: PointType not defined!");
        return;
    }
    if (!isRacePointsEnabled_) return;
    const int points =
        engine::Mathf::RoundToInt(pointsMultiplier_ * static_cast<float>(it->second.PointAmount));
    currentRacePoints_ += points;
    RacePointsEarned.Raise(points);
    RequireInstance<AudioController>().PlaySound(SoundType::Score, 1.0f);
}

// No balance changes here: the amount only moves the tasks for this type, and CompleteTasks pays
// out once a task is done.
void ScoreController::AddRaceTrophies(TrophyType type) {
    auto it = trophiesDictionary_.find(type);
    if (it == trophiesDictionary_.end()) {
        Log::Error("ScoreController: TrophyType not defined!");
        return;
    }
    if (isRacePointsEnabled_)
        RequireInstance<TaskController>().TryIncrementTaskProgress(type, it->second.TrophyAmount);
}

// Level and race count change only when the player reached the finish line; tasks, points and the
// move to the score state are settled either way.
void ScoreController::SetRaceOver() {
    PlayerController* player = PlayerController::Instance();
    if (player->IsFinishLineReached()) {
        currentRacePosition_ = RequireInstance<CharacterController>().GetPlayerRacePosition();
        RaceFlow* game = RaceFlow::Instance();
        if (currentRacePosition_ > trackUnlockPositionLimit) {
            if (levelFailed) levelFailed->Raise(totalTrackLevel_);
            if (sessionState) sessionState->isReload = true;
        } else {
            // Raised before IncreaseTrackLevel, so listeners get the level just played.
            if (levelCompleted) levelCompleted->Raise(totalTrackLevel_);
            if (sessionState) sessionState->isReload = false;
            game->SetPlayerWonRace(true);
            IncreaseTrackLevel();
        }
        IncreaseRaceCount();
        // Must come before isRacePointsEnabled_ is cleared below, because AddRaceTrophies ignores
        // awards once it is false.
        AddPlaceTrophies();
        MissionAnalytics::MissionFinished(currentRacePosition_ <= trackUnlockPositionLimit, totalRaceAmount_);
    }
    UpdateIronTubePromotionCounter();

    isRacePointsEnabled_ = false;
    // Kept from before the place multiplier: 40 points in first place leave 40 here and 200 in
    // currentRacePoints_.
    nonMultipliedRacePoints_ = currentRacePoints_;
    currentRacePoints_ =
        engine::Mathf::RoundToInt(static_cast<float>(GetMultiplierForPosition(currentRacePosition_)) *
                                  static_cast<float>(currentRacePoints_));
    // Counts the multiplied points, and comes before CompleteTasks so that a task they fulfil
    // still completes in this race.
    RequireInstance<TaskController>().TryIncrementTaskProgress(TrophyType::PointAmount, currentRacePoints_);

    CompleteTasks();
    // CompleteTasks has just summed the trophies of the tasks it finished; adding them to the
    // balance earlier would miss those.
    totalTrophies_ = SaveController::AddTrophies(currentRaceTrophies_);
    isRaceOver_ = true;
    if (currentRaceTrophies_ > 0)
        SendDeltaEvent::GameTransaction("dailyTasksCompleted", 0, "trophies", currentRaceTrophies_,
                                        "trophies", totalTrophies_ - currentRaceTrophies_, "");
    RequireInstance<AudioController>().PlaySound(SoundType::RaceFinish, 1.0f);
    const bool showRaceUi = RequireInstance<RaceFlow>().GameSettings().ShowRaceUI;
    // Without the race interface the wait is four times as long, 3.6 seconds instead of 0.9.
    StartRoutine(GoToScoreAfterDelay(showRaceUi ? scoreGameStateDelay : scoreGameStateDelay * 4.0f));
}

void ScoreController::IncreaseTrackLevel() {
    if (totalTrackLevel_ >= totalTrackLevelMax) return;
    previousTotalTrackLevel_ = totalTrackLevel_;
    ++totalTrackLevel_;
    totalDifficultyLevel_ = DifficultyFor(totalTrackLevel_);
    RequireInstance<RaceFlow>().SaveSettings().TotalTrackLevel = totalTrackLevel_;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->OnSendSlideOfferEvent(totalTrackLevel_);
}

void ScoreController::IncreaseRaceCount() {
    ++totalRaceAmount_;
    ++currentRaceAmount;
    RequireInstance<RaceFlow>().SaveSettings().TotalRaceAmount = totalRaceAmount_;
}

void ScoreController::AddPlaceTrophies() {
    // A place counts for the tasks of every worse place too.
    auto direct = [this](TrophyType type) {
        auto it = trophiesDictionary_.find(type);
        if (it != trophiesDictionary_.end())
            RequireInstance<TaskController>().TryIncrementTaskProgress(type, it->second.TrophyAmount);
    };
    switch (currentRacePosition_) {
        case 1:
            AddRaceTrophies(TrophyType::FirstPlace);
            direct(TrophyType::SecondPlace);
            direct(TrophyType::ThirdPlace);
            break;
        case 2:
            AddRaceTrophies(TrophyType::SecondPlace);
            direct(TrophyType::ThirdPlace);
            break;
        case 3:
            AddRaceTrophies(TrophyType::ThirdPlace);
            break;
        default:
            break;
    }
}

// Counts races in a row that ended below third place, so a second place resets it although it
// fails the level. While IsFtueActive or WasFtueActiveLastRace holds, the count is set outright: a
// loss gives 3, the limit CanShowIronTubePromotion tests, and a better place gives 2, one loss
// short of it.
void ScoreController::UpdateIronTubePromotionCounter() {
    const OpponentController* opponents = OpponentController::Instance();
    const bool ftue = opponents->IsFtueActive() || opponents->WasFtueActiveLastRace();
    if (currentRacePosition_ > 3)
        lostRaceAmount = ftue ? 3 : lostRaceAmount + 1;
    else
        lostRaceAmount = ftue ? 2 : 0;
}

void ScoreController::CompleteTasks() {
    const std::vector<Task*> tasks = RequireInstance<TaskController>().Tasks();
    for (Task* task : tasks) {
        // Passing over completed tasks keeps them from paying their trophies again after a later
        // race.
        if (task->Completed || !task->TryComplete()) continue;
        const bool last = std::all_of(tasks.begin(), tasks.end(), [](const Task* t) { return t->Completed; });
        std::string name = task->Description;
        std::replace(name.begin(), name.end(), ' ', '_');
        static constexpr const char* kDifficulty[] = {"Easy", "Medium", "Hard"};
        SendDeltaEvent::DailyTask(name, kDifficulty[static_cast<int>(task->Difficulty)], last);
        task->JustCompleted = true;
        currentRaceTrophies_ += task->TrophyCount;
        Log::Info("Task \"" + task->Description + "\" completed for unknown amount of trophies");
    }
    // all_of is true for an empty list, so without the first test having no tasks would unlock the
    // skin.
    const bool allDone =
        !tasks.empty() && std::all_of(tasks.begin(), tasks.end(), [](const Task* t) { return t->Completed; });
    if (allDone && !SaveController::IsDailySkinUsed()) {
        RequireInstance<CharacterController>().UnlockDailySkin(false);
        justUnlockedDailySkin_ = true;
    }
}

engine::Routine ScoreController::GoToScoreAfterDelay(float seconds) {
    co_await engine::Seconds{seconds};
    RequireInstance<RaceFlow>().SetGameState(GameState::Score);
}

// Doubles in 64 bits and then caps: 1,500,000,000 doubled comes back as 2,147,483,647 instead of
// overflowing.
int ScoreController::GetRacePoints(CollectType collectType) const {
    const int64_t total = int64_t{currentRacePoints_} * (collectType == CollectType::Double ? 2 : 1);
    return static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
}

void ScoreController::CollectRacePoints(CollectType collectType) {
    // Once per race, whichever path collects first: a late reward must not bank the points again.
    if (hasCollected_) return;
    const int total = GetRacePoints(collectType);
    SendDeltaEvent::GameTransaction(collectType == CollectType::Double ? "play&rv_doubled" : "play", 0,
                                    "points", total, "points", totalPoints_, "");
    if (isRacePointsEnabled_) return;
    totalPoints_ = SaveController::AddPoints(total);
    // Set only once the points are banked, so a call turned away while points still count leaves a
    // later one free to collect.
    hasCollected_ = true;
    wasDoubled_ = collectType == CollectType::Double;
}

void ScoreController::RemoveTotalPoints(int points) {
    if (isRacePointsEnabled_) return;
    totalPoints_ = SaveController::SubtractPoints(points);
    TotalPointsSpent.Raise();
}

void ScoreController::RemoveTotalTrophies(int trophies) {
    if (isRacePointsEnabled_) return;
    totalTrophies_ = SaveController::SubtractTrophies(trophies);
}

void ScoreController::ShowRacePosition(bool show) {
    racePositionShown_ = show;
    RacePositionShown.Raise(show);
}

// Anything below 1 becomes 1, so a multiplier cannot shrink an award. It holds for later races
// until set again.
void ScoreController::SetPointsMultiplier(float multiplier) {
    pointsMultiplier_ = std::max(multiplier, 1.0f);
}

int ScoreController::GetMultiplierForPosition(int position) {
    switch (position) {
        case 1:
            return FirstPlaceMultiplier;
        case 2:
            return SecondPlaceMultiplier;
        case 3:
            return ThirdPlaceMultiplier;
        default:
            return 1;
    }
}

void ScoreController::ReportScore(int score) {
    Log::Info("New Score reported : " + std::to_string(score));
}

bool ScoreController::CanShowIronTubePromotion() const {
    return isIronTubePromotionEnabled && lostRaceAmount >= ironTubePromotionLostRaceAmount &&
           SaveController::GetAdsEnabled();
}
