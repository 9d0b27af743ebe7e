/*
 * Turns the player's progress and the settings into a difficulty level, spawns the opponents by
 * type and lines them up on the track. Start works in a fixed order: the level first, then
 * ApplyDifficulty for speeds, ranges and spread, then Spawn, whose racers copy those values as
 * they initialize. Initialize later gives the spawned racers their physics bodies and start nodes,
 * and Enable and Disable pass the call on to them. The templates and spawnOpponent must be set
 * before Start, or no racer appears.
 */
#include "race/actors/OpponentController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DataReader.h"
#include "game/RaceFlow.h"
#include "game/RequireInstance.h"
#include "race/actors/CharacterController.h"
#include "race/track/Movement.h"
#include "race/track/PhysicsController.h"
#include "race/track/RaceScore.h"
#include "race/track/TrackController.h"

using engine::Log;

void OpponentController::LoadTemplates(const engine::DataReader& reader) {
    // Loading again replaces the earlier templates instead of adding to them.
    opponentTemplates.clear();
    for (const auto& entry : reader.Array("templates")) {
        OpponentTemplate t;
        t.speedTransition = entry.Float("speedTransition", 0.0f, 1000.0f);
        t.horizontalTransition = entry.Float("horizontalTransition", 0.0f, 1000.0f);
        t.defaultMovementSwitchMin = entry.Float("defaultMovementSwitchMin", 0.0f, 1000.0f);
        t.defaultMovementSwitchMax = entry.Float("defaultMovementSwitchMax", 0.0f, 1000.0f);
        t.positionCheckDelay = entry.Float("positionCheckDelay", 0.0f, 1000.0f);
        // A minimum above 0 keeps the usual wait between decisions from being zero, and the order
        // of the two keeps its random range the right way round.
        if (t.defaultMovementSwitchMin <= 0.0f || t.defaultMovementSwitchMax < t.defaultMovementSwitchMin)
            entry.Fail("defaultMovementSwitchMax",
                       "must be at least defaultMovementSwitchMin, which must be above 0");
        opponentTemplates.push_back(t);
    }
    // Each type may spawn up to ten racers from templates 0..9.
    if (static_cast<int>(opponentTemplates.size()) < kMinimumTemplates)
        reader.Fail("templates", "needs at least " + std::to_string(kMinimumTemplates) +
                                     " opponent templates, has " + std::to_string(opponentTemplates.size()));
    initialOpponentNodeOffset = reader.Int("initialOpponentNodeOffset", 0, 10000);
    ftueRaceAmountLimit = reader.Int("ftueRaceAmountLimit", 0, 10000);
    ftueTotalDifficultyLevel = reader.Int("ftueTotalDifficultyLevel", 0, 10000);
    ftueTotalDifficultyLevelDecrease = reader.Int("ftueTotalDifficultyLevelDecrease", 0, 10000);
    isOverrideDifficultyLevelsEnabled = reader.Bool("isOverrideDifficultyLevelsEnabled");
    overrideDifficultyLevels = reader.Ints("overrideDifficultyLevels", 0, 10000);
    // Comes after the last read, so that keys used above are not reported as unread.
    reader.WarnUnread();
}

// The steps run from weakest to strongest: capped level, odd-track relief, override list, track
// offset, and last the FTUE level, which replaces them all. With level 12, track level 7 and
// offset -2 the result goes 10, 9, 7.
OpponentController::Difficulty OpponentController::ComputeDifficultyLevel(
    const DifficultyInputs& in, const GameSettings& settings) const {
    Difficulty d;
    // The cap holds for this base value only; an offset of 2 can still take level 10 to 12.
    int L = std::min(in.totalDifficultyLevel, difficultyLevelMax);
    if (in.totalTrackLevel % 2 != 0) L = std::max(L - 1, 1);  // every second track is a level easier
    // The list counts track levels from 1, so track level 3 reads entry 2. Track levels beyond the
    // end of the list keep the computed level.
    if (isOverrideDifficultyLevelsEnabled &&
        static_cast<int>(overrideDifficultyLevels.size()) >= in.totalTrackLevel && in.totalTrackLevel >= 1) {
        L = std::max(overrideDifficultyLevels[in.totalTrackLevel - 1], 1);
        Log::Info("OpponentController: OpponentDifficultyLevel (Difficulty Override): " + std::to_string(L));
    }
    if (in.trackDifficultyOffset != 0) {
        L = std::max(L + in.trackDifficultyOffset, 1);
        Log::Info("OpponentController: OpponentDifficultyLevel (Track Override): " + std::to_string(L));
    }
    if (settings.IsFTUE && in.totalRaceAmount <= ftueRaceAmountLimit) {
        d.isFtueActive = d.wasFtueActiveLastRace = true;
        // With the header's defaults, race amounts 0, 1 and 2 give levels 3, 2 and 1. The limit
        // itself still counts as FTUE.
        L = std::max(ftueTotalDifficultyLevel - in.totalRaceAmount * ftueTotalDifficultyLevelDecrease, 1);
        Log::Info("OpponentController: OpponentDifficultyLevel (FTUE Override): " + std::to_string(L));
    } else {
        // While IsFTUE stays set, this holds for exactly one race amount, the first past the
        // limit: 3 when the limit is 2.
        d.wasFtueActiveLastRace = settings.IsFTUE && in.totalRaceAmount - 1 <= ftueRaceAmountLimit;
        Log::Info("OpponentController: OpponentDifficultyLevel: " + std::to_string(L));
    }
    d.level = L;
    return d;
}

void OpponentController::ApplyDifficulty(int level, const GameSettings& s) {
    // Level 1 adds nothing to the base settings, and the four capped increases using this factor
    // reach their limits at level 11.
    const int k = level - 1;
    // Sums the configured amounts. The type switches and the track-level extra do not enter, so it
    // can differ from the number of racers spawned.
    opponentAmount_ =
        s.OpponentTypeRusherAmount + s.OpponentTypeDefensiveAmount + s.OpponentTypeDisruptorAmount;
    opponentSpeedMin_ = s.OpponentSpeedMin +
                        std::min(opponentSpeedMinDifficultyIncrease * k, opponentSpeedMinDifficultyLimit);
    opponentSpeedMax_ = s.OpponentSpeedMax +
                        std::min(opponentSpeedMaxDifficultyIncrease * k, opponentSpeedMaxDifficultyLimit);
    // Uses the level itself, so level 1 already gives 0.005. The limits are reached at level 8 for
    // Rusher, 4 for Defensive and 2 for Disruptor.
    const float catchUp = opponentCatchSpeedIncrease * level;
    rusherCatchSpeedMax_ = std::min(catchUp, rusherCatchSpeedLimit);
    defensiveCatchSpeedMax_ = std::min(catchUp, defensiveCatchSpeedLimit);
    disruptorCatchSpeedMax_ = std::min(catchUp, disruptorCatchSpeedLimit);
    trackElementReactionRange_ =
        trackElementReactionRangeBase +
        std::min(trackElementReactionRangeDifficultyIncrease * k, trackElementReactionRangeDifficultyLimit);
    opponentNodeOffset_ = s.InitialOpponentSpread + std::min(opponentSpreadDifficultyIncrease * k,
                                                             opponentSpreadDifficultyIncreaseLimit);
}

// The division drops the remainder: an amount of 3 at track level 14 gives 3 + 2 = 5. The sum is
// capped at 10 per type.
int OpponentController::SpawnCount(bool switchOn, int amount, bool enableOpponents, int totalTrackLevel) {
    if (!enableOpponents) return 0;
    // The track-level extra applies even to a type whose switch is off.
    return std::min((switchOn ? amount : 0) + totalTrackLevel / 5, 10);
}

void OpponentController::Start() {
    const RaceScore* score = RaceScore::Instance();
    TrackController* tracks = TrackController::Instance();
    const GameSettings& settings = RequireInstance<RaceFlow>().GameSettings();
    DifficultyInputs in{score->TotalDifficultyLevel(), score->TotalTrackLevel(), score->TotalRaceAmount(),
                        tracks->GetTrackDifficultyOffset(tracks->CurrentTrackIndex())};
    const Difficulty d = ComputeDifficultyLevel(in, settings);
    isFtueActive_ = d.isFtueActive;
    wasFtueActiveLastRace_ = d.wasFtueActiveLastRace;
    // Must come before Spawn, because each new racer reads the results while it initializes.
    ApplyDifficulty(d.level, settings);
    Spawn(score->TotalTrackLevel());
}

void OpponentController::Spawn(int totalTrackLevel) {
    const GameSettings& s = RequireInstance<RaceFlow>().GameSettings();
    const struct {
        OpponentType type;
        bool on;
        int amount;
    } types[] = {{OpponentType::Rusher, s.IsOpponentTypeRusher, s.OpponentTypeRusherAmount},
                 {OpponentType::Defensive, s.IsOpponentTypeDefensive, s.OpponentTypeDefensiveAmount},
                 {OpponentType::Disruptor, s.IsOpponentTypeDisruptor, s.OpponentTypeDisruptorAmount}};
    if (!spawnOpponent) return;
    for (const auto& t : types) {
        // Capping by the template count keeps the index below valid. Each type starts again at
        // template 0.
        const int n = std::min(SpawnCount(t.on, t.amount, s.EnableOpponents, totalTrackLevel),
                               static_cast<int>(opponentTemplates.size()));
        for (int i = 0; i < n; ++i) {
            // The second argument is a running number across all types, as the list grows by one
            // per racer.
            Opponent* opponent = spawnOpponent(opponentTemplates[i], static_cast<int>(opponents_.size()));
            opponent->Initialize(t.type);
            opponents_.push_back(opponent);
            RequireInstance<CharacterController>().AddCharacter(opponent->movement->gameObject(),
                                                                opponent->movement, true, 0);
        }
    }
}

// Racers are placed in spawn order, so Rushers come first and Disruptors stand furthest along.
// With an entrance at node 4, an offset of 15 and a spread of 10, they start at nodes 19, 29 and
// 39.
void OpponentController::Initialize() {
    // Stops routines and clears speeds left from an earlier run before the racers are placed
    // again.
    Disable();
    PhysicsController* physics = PhysicsController::Instance();
    const int entrance = RequireInstance<TrackController>().TrackEntranceAttachIndex();
    int node = initialOpponentNodeOffset;
    for (Opponent* opponent : opponents_) {
        physics->AddPhysicsCharacter(opponent->movement, false, node + entrance);
        node += opponentNodeOffset_;
    }
}

void OpponentController::Enable() {
    for (Opponent* opponent : opponents_)
        opponent->Enable();
}

void OpponentController::Disable() {
    for (Opponent* opponent : opponents_)
        opponent->Disable();
}
