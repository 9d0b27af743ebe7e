/*
 * Keeps three daily tasks, one per difficulty, as pointers into a pool read from data. Initialize
 * either draws a new set, when the stored date is a day or more old, or restores the stored
 * indexes and values. Enable marks where a race starts, scoring adds to the matching tasks, and
 * SaveTasks writes the set back. Because the slots point into the pool vector, the pool has to be
 * loaded before Initialize and must not grow or shrink afterwards.
 */
#include "race/progress/TaskController.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/DataReader.h"
#include "engine/storage/PlayerPrefs.h"

using engine::Log;
using engine::PlayerPrefs;

namespace {

constexpr const char* kDefaultTasks = "0:0/1:0/2:0";

// Accepts text only if the number uses all of it: "12" passes, "12x" and "" do not. A minus sign
// is accepted for signed types, so callers check the range themselves. After false, out may still
// have been written (12 for "12x").
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && ptr == end && !text.empty();
}

}  // namespace

void TaskController::LoadPool(const engine::DataReader& reader) {
    tasks.clear();
    bool seen[3] = {false, false, false};
    for (const auto& entry : reader.Array("tasks")) {
        Task task;
        task.TrophyType = entry.Enum("type", kTrophyTypeNames);
        task.Difficulty = entry.Enum("difficulty", kTaskDifficultyNames);
        task.Max = entry.Int("max", 1, 1000000);
        if (task.Max < 1) entry.Fail("max", "must be at least 1");
        task.TrophyCount = entry.Int("trophies", 0, 1000000);
        if (task.TrophyCount < 0) entry.Fail("trophies", "must not be negative");
        task.Description = entry.String("description");
        if (task.Description.empty()) entry.Fail("description", "must not be empty");
        entry.WarnUnread();
        seen[static_cast<int>(task.Difficulty)] = true;
        tasks.push_back(std::move(task));
    }
    // DrawTasks needs one task of each difficulty; with one missing, its slot would be null and
    // Tasks() empty.
    if (!seen[0] || !seen[1] || !seen[2])
        reader.Fail("tasks", "needs at least one Easy, Medium and Hard task");
    reader.WarnUnread();
}

// All or nothing: one empty slot gives an empty list, so callers can use the entries without null
// checks.
std::vector<Task*> TaskController::Tasks() const {
    if (!easyTask_ || !mediumTask_ || !hardTask_) return {};
    return {easyTask_, mediumTask_, hardTask_};
}

void TaskController::Initialize() {
    if (tasks.empty()) return;
    // With no stored date the default of 0 ticks lies far more than a day back, so a first run
    // goes on to draw.
    const std::string stored = PlayerPrefs::GetString(LastTaskDatePlayerPrefsKey, "0");
    int64_t ticks = 0;
    // A tick count outside the calendar is as unreadable as text.
    if (!ParseWhole(stored, ticks) || ticks < 0 || ticks > engine::DateTime::kMaxTicks) {
        Log::Error("TaskController: the stored last task date \"" + stored +
                   "\" is not readable; it must be given in ticks");
    } else {
        lastTasksDateTime_ = engine::DateTime(ticks, engine::DateTimeKind::Local);
        const engine::DateTime now = engine::DateTime::Now();
        // The day counts from the last draw, not from midnight. A clock turned back gives a
        // negative span and keeps the current tasks.
        if (now - lastTasksDateTime_ >= engine::TimeSpan(engine::TimeSpan::kTicksPerDay)) {
            DrawTasks(now);
            return;
        }
    }
    // Nothing usable on the first load of a scene (a saved index outside the
    // pool) would leave no tasks at all: a fresh set is better than none.
    if (!LoadTasks() && Tasks().empty()) DrawTasks(engine::DateTime::Now());
}

void TaskController::Enable() {
    for (Task* task : Tasks()) {
        task->RaceStartValue = task->Value;
        task->JustCompleted = false;
    }
}

void TaskController::DrawTasks(const engine::DateTime& now) {
    std::vector<std::pair<float, Task*>> order;
    for (size_t i = 0; i < tasks.size(); ++i) {
        tasks[i].Index = static_cast<int>(i);
        // Sorting by a random key shuffles the pool, so the first task found of each difficulty is
        // a random pick among its kind.
        order.emplace_back(engine::Random::Range(0.0f, 1.0f), &tasks[i]);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    auto first = [&order](TaskDifficulty difficulty) -> Task* {
        for (const auto& [key, task] : order)
            if (task->Difficulty == difficulty) return task;
        return nullptr;
    };
    easyTask_ = first(TaskDifficulty::Easy);
    mediumTask_ = first(TaskDifficulty::Medium);
    hardTask_ = first(TaskDifficulty::Hard);
    // Pool entries keep their values in memory, so a task drawn again would otherwise start with
    // its old progress.
    for (Task* task : Tasks()) {
        task->Value = task->RaceStartValue = 0;
        task->Completed = task->JustCompleted = false;
    }
    SaveTasks();
    PlayerPrefs::SetString(LastTaskDatePlayerPrefsKey, std::to_string(now.Ticks()));
    PlayerPrefs::RequestFlush();
    lastTasksDateTime_ = now;
}

// Turns "2:40" into pool entry 2 with value 40. Text that does not parse gives the first pool
// entry, its value untouched, and leaves inPool alone, so loading goes on; an index outside the
// pool clears inPool and gives null.
Task* TaskController::ParseTask(const std::string& part, bool& inPool) {
    const size_t colon = part.find(':');
    int index = 0;
    int value = 0;
    if (colon == std::string::npos || !ParseWhole(std::string_view(part).substr(0, colon), index) ||
        !ParseWhole(std::string_view(part).substr(colon + 1), value)) {
        Log::Error("Could not parse task! Using default task.");
        return &tasks.front();
    }
    if (index < 0 || index >= static_cast<int>(tasks.size())) {
        inPool = false;
        return nullptr;
    }
    tasks[index].Index = index;
    tasks[index].Value = value;
    return &tasks[index];
}

bool TaskController::LoadTasks() {
    for (size_t i = 0; i < tasks.size(); ++i)
        tasks[i].Index = static_cast<int>(i);
    const std::string stored = PlayerPrefs::GetString(CurrentTasksPlayerPrefsKey, kDefaultTasks);
    std::vector<std::string> parts;
    for (size_t from = 0;;) {
        const size_t slash = stored.find('/', from);
        parts.push_back(stored.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    bool readable = parts.size() >= 3;
    Task** slots[3] = {&easyTask_, &mediumTask_, &hardTask_};
    // ParseTask reports through readable, so the first index outside the pool ends the loop; slots
    // filled before it keep their new task, and later ones what they held.
    for (size_t i = 0; readable && i < 3; ++i) {
        Task* task = ParseTask(parts[i], readable);
        if (task) *slots[i] = task;
    }
    for (Task* task : Tasks())
        task->Completed = task->Value >= task->Max;
    if (!readable) Log::Error("TaskController: the stored tasks \"" + stored + "\" are not readable");
    return readable;
}

bool TaskController::TryIncrementTaskProgress(TrophyType type, int amount) {
    bool matched = false;
    // The three tasks in place rather than Tasks()'s list: racers score many times a race.
    if (!easyTask_ || !mediumTask_ || !hardTask_) return false;
    for (Task* task : {easyTask_, mediumTask_, hardTask_})
        if (task->TrophyType == type) {
            task->AddToValue(amount);
            matched = true;
        }
    return matched;
}

void TaskController::SaveTasks() {
    // The stored value stops at Max (130 of 100 is written as 100), which still counts as
    // completed after loading; Value in memory keeps the surplus.
    const auto saved = [](const Task* task) {
        return std::to_string(task->Index) + ":" + std::to_string(std::min(task->Value, task->Max));
    };
    if (Tasks().empty()) return;
    const std::string text = saved(easyTask_) + "/" + saved(mediumTask_) + "/" + saved(hardTask_);
    PlayerPrefs::SetString(CurrentTasksPlayerPrefsKey, text);
    PlayerPrefs::RequestFlush();
    Log::Info("Saved tasks: " + text);
}

bool TaskController::AllTasksPreviouslyCompleted() const {
    const auto current = Tasks();
    // all_of is true for an empty list, so without the first test a missing set would count as
    // completed.
    return !current.empty() && std::all_of(current.begin(), current.end(),
                                           [](const Task* t) { return t->Completed && !t->JustCompleted; });
}
