#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/EnumTable.h"
#include "game/PointTypes.h"

enum class TaskDifficulty { Easy = 0, Medium = 1, Hard = 2 };

inline constexpr engine::EnumTable kTaskDifficultyNames(
    std::array<std::pair<std::string_view, TaskDifficulty>, 3>{{
        {"Easy", TaskDifficulty::Easy},
        {"Medium", TaskDifficulty::Medium},
        {"Hard", TaskDifficulty::Hard},
    }});

// One daily task: progress of one kind towards a target, paid in trophies.
struct Task {
    ::TrophyType TrophyType = ::TrophyType::WaterRamp;
    int RaceStartValue = 0;
    int Value = 0;
    int Max = 1;
    TaskDifficulty Difficulty = TaskDifficulty::Easy;
    int TrophyCount = 0;
    std::string Description;
    bool Completed = false;
    int Index = 0;
    bool JustCompleted = false;

    // Saturates: points progress adds thousands a race and must never wrap negative.
    void AddToValue(int count) {
        Value = static_cast<int>(std::clamp<int64_t>(int64_t{Value} + count, INT_MIN, INT_MAX));
    }
    bool TryComplete() { return Completed = Value >= Max; }
};
