#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ViewBehaviour.h"
#include "race/screens/TaskViewContainer.h"

class GameStateSwitch;

// The daily tasks popup: the three tasks with their progress, the trophy
// balance and the time until new tasks. After a race it animates the
// progress of the race and the trophies earned.
class TasksView : public ViewBehaviour {
  public:
    std::vector<TaskViewContainer> taskViewContainers;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> trophyText;
    engine::Ref<engine::Button> nextButton;
    // What next does after a race; kept off the button so a press runs it only through NextButtonPressed.
    engine::Ref<GameStateSwitch> nextStateAction;
    engine::Ref<engine::Text> nextButtonText;
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::GameObject> dailySkinText;
    // In the daily-skin line's place once all three tasks are done.
    engine::Ref<engine::GameObject> allDoneText;
    static constexpr const char* rewardCaption = "trophies";
    static constexpr const char* paidCaption = "paid \u2713";
    float animationTime = 0.6f;
    std::vector<engine::Ref<ViewBehaviour>> disabledViews;
    bool isNextButtonPressed = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void NextButtonPressed();

  protected:
    void UpdateView() override;

  private:
    engine::Routine TimerRoutine();
    engine::Routine ProgressRoutine();
    void ShowTimeLeft();
    bool InStartState() const;
    bool InScoreState() const;
    int TrophiesBeforeRace() const;
    void ShowPaid(size_t row, bool paid);
    void ShowAllDone(bool allDone);

    bool backPressed_ = false;
};
