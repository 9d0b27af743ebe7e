#pragma once

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/PointTypes.h"
#include "game/SingletonBehaviour.h"
#include "race/progress/Task.h"

namespace engine {
class DataReader;
}

// The three daily tasks (easy, medium, hard), drawn from the pool once at
// least 24 hours have passed since the last draw, with their progress saved
// at the end of every race.
class TaskController : public ControllerBehaviour<TaskController> {
  public:
    static constexpr const char* LastTaskDatePlayerPrefsKey = "LastTaskDate";
    static constexpr const char* CurrentTasksPlayerPrefsKey = "CurrentTasks";

    // The pool (data/Tasks.json). Holds at least one task of each difficulty.
    std::vector<Task> tasks;

    // Reads the pool; a bad entry or a difficulty without tasks is a DataError.
    void LoadPool(const engine::DataReader& reader);

    Task* EasyTask() const { return easyTask_; }
    Task* MediumTask() const { return mediumTask_; }
    Task* HardTask() const { return hardTask_; }
    const engine::DateTime& LastTasksDateTime() const { return lastTasksDateTime_; }
    // The current three, easy first; empty before the first Initialize.
    std::vector<Task*> Tasks() const;

    void Initialize() override;
    void Enable() override;
    void Disable() override { SaveTasks(); }

    bool TryIncrementTaskProgress(TrophyType type, int amount);
    void SaveTasks();
    bool AllTasksPreviouslyCompleted() const;

  private:
    void DrawTasks(const engine::DateTime& now);
    bool LoadTasks();
    Task* ParseTask(const std::string& part, bool& inPool);

    Task* easyTask_ = nullptr;
    Task* mediumTask_ = nullptr;
    Task* hardTask_ = nullptr;
    engine::DateTime lastTasksDateTime_;
};
