/*
 * Runs the tasks popup, which in the Start state can only be closed and in the Score state leads
 * on to the next step. OnEnable prepares the tasks, draws them through UpdateView and starts two
 * routines: one for the countdown, one for the bars, captions and trophy count. OnDisable stops
 * both. Escape and the automatic step after a skin unlock go through the same NextButtonPressed as
 * the button.
 */
#include "race/screens/TasksView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Haptics.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/GameStateSwitch.h"
#include "game/RaceFlow.h"
#include "game/RequireInstance.h"
#include "game/SaveController.h"
#include "game/ViewFlow.h"
#include "race/progress/FormatUtility.h"
#include "race/progress/ScoreController.h"
#include "race/progress/TaskController.h"
#include "race/progress/UpgradeController.h"
#include "services/AudioController.h"

namespace {

// Not capped: 6 of 5 gives 1.2, so callers limit it before it reaches a bar. A max of zero or less
// counts as full, which also avoids dividing by zero.
float Share(int value, int max) {
    return max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 1.0f;
}

}  // namespace

bool TasksView::InStartState() const {
    const RaceFlow* game = RaceFlow::Instance();
    return game && game->CurrentGameState() == GameState::Start;
}

bool TasksView::InScoreState() const {
    const RaceFlow* game = RaceFlow::Instance();
    return game && game->CurrentGameState() == GameState::Score;
}

// The balance to count up from: a total of 130 with 30 from this race gives 100. Without a
// ScoreController the saved count stands in.
int TasksView::TrophiesBeforeRace() const {
    const ScoreController* score = ScoreController::Instance();
    return score ? score->TotalTrophies() - score->CurrentRaceTrophies() : SaveController::GetTrophyCount();
}

void TasksView::OnEnable() {
    isNextButtonPressed = false;
    backPressed_ = false;
    if (InStartState()) {
        if (UpgradeController* upgrades = UpgradeController::Instance())
            upgrades->ShowUpgradeViews(false, false);
        for (auto& view : disabledViews)
            if (view) view->Disable(false);
    }
    // Must come before UpdateView and ProgressRoutine, which both read the controller's task list.
    if (TaskController* tasks = TaskController::Instance()) tasks->Initialize();
    UpdateView();
    // Stays hidden until ProgressRoutine has counted the trophies, and in the Start state for
    // good.
    if (nextButton) nextButton->gameObject()->SetActive(false);
    StartRoutine(TimerRoutine());
    StartRoutine(ProgressRoutine());
    const TaskController* controller = TaskController::Instance();
    // An empty list has to be ruled out first, since all_of is true for one and would announce
    // that everything is done.
    const std::vector<Task*> tasks = controller ? controller->Tasks() : std::vector<Task*>{};
    // Done and paid already: the screen says so at once; tasks done in this race say so as they fill.
    ShowAllDone(!tasks.empty() && std::all_of(tasks.begin(), tasks.end(), [](const Task* task) {
        return task->Completed && !task->JustCompleted;
    }));
}

void TasksView::ShowAllDone(bool allDone) {
    if (dailySkinText) dailySkinText->SetActive(!allDone && !SaveController::IsDailySkinUsed());
    if (allDoneText) allDoneText->SetActive(allDone);
}

void TasksView::ShowPaid(size_t row, bool paid) {
    if (row < taskViewContainers.size() && taskViewContainers[row].RewardCaption)
        taskViewContainers[row].RewardCaption->text = paid ? paidCaption : rewardCaption;
}

void TasksView::OnDisable() {
    if (InStartState()) {
        if (UpgradeController* upgrades = UpgradeController::Instance())
            upgrades->ShowUpgradeViews(true, true);
        for (auto& view : disabledViews)
            if (view) view->Enable(false);
    }
    // TimerRoutine never ends by itself, and OnEnable starts both routines afresh, so without this
    // each opening could add another pair.
    StopAllRoutines();
}

void TasksView::UpdateView() {
    const bool start = InStartState();
    if (closeButton) closeButton->SetActive(start);
    if (nextButtonText) nextButtonText->text = start ? "OK" : "Next";
    if (trophyText) trophyText->text = std::to_string(TrophiesBeforeRace());
    const TaskController* controller = TaskController::Instance();
    const std::vector<Task*> tasks = controller ? controller->Tasks() : std::vector<Task*>{};
    for (size_t i = 0; i < taskViewContainers.size() && i < tasks.size(); ++i) {
        const Task& task = *tasks[i];
        TaskViewContainer& row = taskViewContainers[i];
        if (row.Description) row.Description->text = task.Description;
        if (row.FillImage) row.FillImage->fillAmount = std::clamp(Share(task.Value, task.Max), 0.0f, 1.0f);
        if (row.MaxText) row.MaxText->text = std::to_string(task.TrophyCount);
        // A task finished in this race keeps the reward caption here; ProgressRoutine changes it
        // once the bar has filled again.
        ShowPaid(i, task.Completed && !task.JustCompleted);
        if (row.CompletedAmountText)
            row.CompletedAmountText->text =
                std::to_string(std::min(task.Value, task.Max)) + "/" + std::to_string(task.Max);
    }
}

void TasksView::ShowTimeLeft() {
    const TaskController* controller = TaskController::Instance();
    if (!timeText || !controller) return;
    // New tasks are due one day after the last set; past that moment the difference is held at
    // zero. 3725 seconds split into 1 hour, 62 % 60 = 2 minutes and 5 seconds.
    const engine::DateTime next = controller->LastTasksDateTime().AddTicks(engine::TimeSpan::kTicksPerDay);
    const int64_t left = std::max<int64_t>((next - engine::DateTime::Now()).Ticks(), 0);
    const int64_t seconds = left / engine::TimeSpan::kTicksPerSecond;
    timeText->text = "Next task in: " + FormatUtility::DoubleDigitTime(static_cast<int>(seconds / 3600),
                                                                       static_cast<int>(seconds / 60 % 60),
                                                                       static_cast<int>(seconds % 60));
}

engine::Routine TasksView::TimerRoutine() {
    while (true) {
        ShowTimeLeft();
        co_await engine::RealtimeSeconds{1.0f};
    }
}

engine::Routine TasksView::ProgressRoutine() {
    // The vector is a copy, but its pointers are read again after each wait, so the tasks must
    // outlive this routine.
    const TaskController* controller = TaskController::Instance();
    const std::vector<Task*> tasks = controller ? controller->Tasks() : std::vector<Task*>{};
    const size_t rows = std::min(tasks.size(), taskViewContainers.size());
    // Keeps t / T defined when animationTime is zero or negative.
    const float T = std::max(animationTime, 0.0001f);
    auto bar = [this](size_t i, float value) {
        if (taskViewContainers[i].FillImage) taskViewContainers[i].FillImage->fillAmount = value;
    };
    for (size_t i = 0; i < rows; ++i)
        if (tasks[i]->Completed && !tasks[i]->JustCompleted) bar(i, 1.0f);

    // The first pass, at t = 0, draws the values from before the race. The last one draws the
    // exact final values, however long the frame was, and leaves without another wait.
    for (float t = 0.0f;; t += engine::Time::UnscaledDeltaTime()) {
        const bool done = t >= T;
        for (size_t i = 0; i < rows; ++i) {
            const Task& task = *tasks[i];
            const int s = task.RaceStartValue;
            const float share = std::min(t / T, 1.0f);
            const float from = Share(s, task.Max);
            // The label moves in whole steps and the bar smoothly, both capped at the max. From 2
            // to 6 of 5, halfway: the label is 2 + floor(0.5 * 4) = 4 and the bar 0.4 + 0.5 * (1.2
            // - 0.4) = 0.8.
            const int shown =
                done ? std::min(task.Value, task.Max)
                     : std::min(s + static_cast<int>(std::floor(share * static_cast<float>(task.Value - s))),
                                task.Max);
            bar(i, done ? Share(std::min(task.Value, task.Max), task.Max)
                        : std::min(from + share * (Share(task.Value, task.Max) - from), 1.0f));
            if (taskViewContainers[i].CompletedAmountText)
                taskViewContainers[i].CompletedAmountText->text =
                    std::to_string(shown) + "/" + std::to_string(task.Max);
        }
        if (done) break;
        co_await engine::NextFrame{};
    }

    const bool anyJustCompleted =
        std::any_of(tasks.begin(), tasks.end(), [](const Task* task) { return task->JustCompleted; });
    if (anyJustCompleted) {
        // A second fill, from empty, marks the tasks finished in this race. The loop stops short
        // of 1, so the bar is set full afterwards.
        for (float t = 0.0f; t < T; t += engine::Time::UnscaledDeltaTime()) {
            for (size_t i = 0; i < rows; ++i)
                if (tasks[i]->JustCompleted) bar(i, t / T);
            co_await engine::NextFrame{};
        }
        for (size_t i = 0; i < rows; ++i)
            if (tasks[i]->JustCompleted) {
                bar(i, 1.0f);
                ShowPaid(i, true);
            }
        ShowAllDone(
            std::all_of(tasks.begin(), tasks.end(), [](const Task* task) { return task->Completed; }));
        co_await engine::RealtimeSeconds{1.0f};
        const ScoreController* score = ScoreController::Instance();
        const int total = score ? score->TotalTrophies() : SaveController::GetTrophyCount();
        // Without a ScoreController start equals total and the number stands still. Otherwise 100
        // to 130 shows 115 at half time; the exact total is written after the loop, whose last
        // frame may fall short of it.
        const int start = total - (score ? score->CurrentRaceTrophies() : 0);
        for (float t = 0.0f; t < T; t += engine::Time::UnscaledDeltaTime()) {
            const int shown = std::min(
                start + static_cast<int>(std::floor(t / T * static_cast<float>(total - start))), total);
            if (trophyText) trophyText->text = std::to_string(shown);
            co_await engine::NextFrame{};
        }
        if (trophyText) trophyText->text = std::to_string(total);
    }

    // From the start screen the popup's close button is its one way out.
    if (nextButton && !InStartState()) nextButton->gameObject()->SetActive(true);
    co_await engine::RealtimeSeconds{0.2f};
    const ScoreController* score = ScoreController::Instance();
    // After a daily skin unlock the popup moves on by itself, unless next was already pressed
    // during the short wait.
    if (InScoreState() && score && score->JustUnlockedDailySkin() && !isNextButtonPressed)
        NextButtonPressed();
}

void TasksView::NextButtonPressed() {
    ViewFlow* views = ViewFlow::Instance();
    // Outside the Score state there is no next step, so the popup just closes and
    // isNextButtonPressed stays as it was.
    if (!InScoreState()) {
        if (views) views->HidePopupView();
        return;
    }
    if (AudioController* audio = AudioController::Instance())
        audio->PlayVibration(engine::HapticKind::Selection);
    const ScoreController* score = ScoreController::Instance();
    if (score && score->JustUnlockedDailySkin()) {
        if (views) {
            views->HidePopupView();
            views->ShowPopupView(PopupViewState::SkinUnlock);
        }
    } else {
        if (SaveController::GetAdsEnabled()) engine::Log::Info("post level shown");
        if (nextStateAction) nextStateAction->SwitchGameState();
    }
    isNextButtonPressed = true;
}

void TasksView::Update() {
    const ViewFlow* views = ViewFlow::Instance();
    // Leaves Escape alone while another popup, or none, is the current one.
    if (!views || views->CurrentPopupViewState() != PopupViewState::Tasks) return;
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (InStartState()) {
        RequireInstance<ViewFlow>().HidePopupView();
    } else if (InScoreState() && !backPressed_) {
        // One Escape per opening, as OnEnable clears the flag; it works even before the next
        // button appears.
        backPressed_ = true;
        NextButtonPressed();
    }
}
