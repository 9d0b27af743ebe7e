/*
 * Holds the tuning of opponent difficulty, its results and the list of racers. The constants pair
 * a step per level with a limit, LoadTemplates fills the public tuning fields, and ApplyDifficulty
 * writes the private results that an Opponent reads through the getters. ComputeDifficultyLevel
 * leaves the controller unchanged and returns its outcome, which Start then stores and applies.
 */
#pragma once

#include <functional>
#include <vector>

#include "game/GameSettings.h"
#include "game/SingletonBehaviour.h"
#include "race/actors/Opponent.h"

namespace engine {
class DataReader;
}

// Editor values of one opponent template.
struct OpponentTemplate {
    // A rate per second: Opponent multiplies the field of this name by the frame time to get the
    // share of the speed gap it closes. At 0 the speed would never change.
    float speedTransition = 1.0f;
    float horizontalTransition = 1.0f;
    // In seconds. LoadTemplates rejects a minimum of 0 and a maximum below the minimum.
    float defaultMovementSwitchMin = 0.5f;
    float defaultMovementSwitchMax = 1.5f;
    float positionCheckDelay = 1.5f;
};

// The race's opponents: difficulty from the track level, spawning by type,
// start places, and starting and stopping them.
class OpponentController : public ControllerBehaviour<OpponentController> {
  public:
    static constexpr int opponentSpreadDifficultyIncrease = 2;
    static constexpr int opponentSpreadDifficultyIncreaseLimit = 20;
    // The minimum rises faster than the maximum, by up to 0.2 against 0.05. The settings therefore
    // need at least 0.15 between their two speeds for the range to stay in order at high levels.
    static constexpr float opponentSpeedMinDifficultyIncrease = 0.02f;
    static constexpr float opponentSpeedMinDifficultyLimit = 0.2f;
    static constexpr float opponentSpeedMaxDifficultyIncrease = 0.005f;
    static constexpr float opponentSpeedMaxDifficultyLimit = 0.05f;
    static constexpr int trackElementReactionRangeDifficultyIncrease = 2;
    static constexpr int trackElementReactionRangeDifficultyLimit = 20;
    // Looking ahead starts at 20 nodes and can grow to 40 with the limit above.
    static constexpr int trackElementReactionRangeBase = 20;
    static constexpr float opponentCatchSpeedIncrease = 0.005f;
    static constexpr float rusherCatchSpeedLimit = 0.04f;
    static constexpr float defensiveCatchSpeedLimit = 0.02f;
    static constexpr float disruptorCatchSpeedLimit = 0.01f;
    // Caps the base level only; overrides and track offsets may exceed it.
    static constexpr int difficultyLevelMax = 10;
    // Matches the cap of ten per type in SpawnCount. Raising that cap alone would let the template
    // count cut the spawns short.
    static constexpr int kMinimumTemplates = 10;

    // Nodes between the track entrance and the first opponent.
    int initialOpponentNodeOffset = 15;
    int ftueRaceAmountLimit = 2;
    int ftueTotalDifficultyLevel = 3;
    int ftueTotalDifficultyLevelDecrease = 1;
    bool isOverrideDifficultyLevelsEnabled = false;
    // Entry 0 belongs to track level 1. Used only while the flag above is set.
    std::vector<int> overrideDifficultyLevels;
    std::vector<OpponentTemplate> opponentTemplates;
    // Builds one opponent racer from a template (the racer prefab of the scene).
    std::function<Opponent*(const OpponentTemplate&, int index)> spawnOpponent;

    // Reads the templates; fewer than ten is an error naming the file.
    void LoadTemplates(const engine::DataReader& reader);

    // Gathers what Start reads from the score and the track, so the level can be computed from
    // plain values.
    struct DifficultyInputs {
        int totalDifficultyLevel = 1;
        int totalTrackLevel = 1;
        int totalRaceAmount = 0;
        int trackDifficultyOffset = 0;
    };
    struct Difficulty {
        int level = 1;
        bool isFtueActive = false;
        // Set during FTUE races too, not just in the one after them.
        bool wasFtueActiveLastRace = false;
    };
    Difficulty ComputeDifficultyLevel(const DifficultyInputs& in, const GameSettings& settings) const;
    // Speeds, ranges and spread from a difficulty level.
    void ApplyDifficulty(int level, const GameSettings& settings);
    // How many opponents of one type a track level brings.
    static int SpawnCount(bool switchOn, int amount, bool enableOpponents, int totalTrackLevel);

    // Start spawns the racers, Initialize places them, and only then does Enable have something to
    // set going.
    void Start() override;
    void Initialize() override;
    void Enable() override;
    void Disable() override;

    bool IsFtueActive() const { return isFtueActive_; }
    bool WasFtueActiveLastRace() const { return wasFtueActiveLastRace_; }
    int OpponentAmount() const { return opponentAmount_; }
    float OpponentSpeedMin() const { return opponentSpeedMin_; }
    float OpponentSpeedMax() const { return opponentSpeedMax_; }
    int TrackElementReactionRange() const { return trackElementReactionRange_; }
    float RusherCatchSpeedMax() const { return rusherCatchSpeedMax_; }
    float DefensiveCatchSpeedMax() const { return defensiveCatchSpeedMax_; }
    float DisruptorCatchSpeedMax() const { return disruptorCatchSpeedMax_; }
    int OpponentNodeOffset() const { return opponentNodeOffset_; }
    const std::vector<Opponent*>& Opponents() const { return opponents_; }

  private:
    void Spawn(int totalTrackLevel);

    // In spawn order, which is also the order on the track. The pointers come from spawnOpponent,
    // and this class never deletes them.
    std::vector<Opponent*> opponents_;
    // Holds until ApplyDifficulty replaces it with the settings' spread plus the increase for the
    // level.
    int opponentNodeOffset_ = 10;
    bool isFtueActive_ = false;
    bool wasFtueActiveLastRace_ = false;
    int opponentAmount_ = 0;
    float opponentSpeedMin_ = 0.0f, opponentSpeedMax_ = 0.0f;
    int trackElementReactionRange_ = trackElementReactionRangeBase;
    float rusherCatchSpeedMax_ = 0.0f, defensiveCatchSpeedMax_ = 0.0f, disruptorCatchSpeedMax_ = 0.0f;
};
