#pragma once

#include <vector>

#include "race/progress/PointTypes.h"
#include "race/progress/Task.h"
#include "shell/SingletonBehaviour.h"

// The three daily tasks. Drawing and saving them comes with the daily tasks
// feature; until then there are none and progress goes nowhere.
class TaskController : public ControllerBehaviour<TaskController> {
public:
    std::vector<Task>& Tasks() { return tasks_; }
    void TryIncrementTaskProgress(TrophyType /*type*/, int /*amount*/) {}

    void Initialize() override {}
    void Enable() override {}
    void Disable() override {}

private:
    std::vector<Task> tasks_;
};
