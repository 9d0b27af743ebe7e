/*
 * Checks the tasks popup as opened from the start screen: what it hides and restores, how progress
 * animates, and how finished tasks are shown. Saved progress is one string of index:value pairs,
 * joined by slashes in the order easy, medium, hard. The tests write that string after booting and
 * before opening the popup, then compare the three rows with the task objects.
 */
#include "race/screens/TasksView.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/ColorVision.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "race/progress/TaskController.h"
#include "race/progress/UpgradeController.h"
#include "race/screens/UpgradeView.h"
#include "shell/PopupAction.h"
#include "shell/ViewController.h"
#include "tests/race/RaceSceneTest.h"

namespace {

class TasksScreen : public RaceSceneTest {
  protected:
    // Clicks the button by its object's name and then lets time pass. The default second is enough
    // for the popup to fade in and the bars to fill; a shorter time catches them on the way.
    // Returns null if no popup came up.
    TasksView* Open(double seconds = 1.0) {
        for (PopupAction* action : engine::FindObjectsOfType<PopupAction>())
            if (action->gameObject()->name == "TasksButton")
                action->gameObject()->GetComponent<engine::Button>()->Click();
        RunSeconds(seconds);
        return engine::FindObjectOfType<TasksView>();
    }
    static float Alpha(const TasksView& view) {
        const auto* group = view.gameObject()->GetComponent<engine::CanvasGroup>();
        // Without a canvas group nothing fades the view, so it counts as fully opaque.
        return group ? group->alpha : 1.0f;
    }
};

TEST_F(TasksScreen, FromTheStartScreenItShowsTheTasksOverHiddenUpgradesUntilClosed) {
    BootToStart();
    RunFrames(2);
    TasksView* view = Open();
    ASSERT_TRUE(view);
    EXPECT_FLOAT_EQ(Alpha(*view), 1.0f);
    EXPECT_EQ(ViewController::Instance()->CurrentPopupViewState(), PopupViewState::Tasks);
    // One way out: the popup's own close button, not a second button that does the same.
    EXPECT_TRUE(view->closeButton->activeSelf());
    EXPECT_FALSE(view->nextButton->gameObject()->activeSelf());
    // The popup lies over the same start screen as the upgrades, so they are switched off while it
    // is open and must come back on closing.
    for (const auto& upgrade : UpgradeController::Instance()->upgradeViews)
        EXPECT_FALSE(upgrade->gameObject()->activeSelf());
    const Task* easy = TaskController::Instance()->EasyTask();
    ASSERT_TRUE(easy);
    EXPECT_EQ(view->taskViewContainers[0].Description->text, easy->Description);
    // Despite its name this text shows the trophies the task pays; the target stands after the
    // slash in the completed amount.
    EXPECT_EQ(view->taskViewContainers[0].MaxText->text, std::to_string(easy->TrophyCount));
    EXPECT_EQ(view->taskViewContainers[0].CompletedAmountText->text, "0/" + std::to_string(easy->Max));

    Tap(view->closeButton->GetComponent<engine::Button>());
    RunSeconds(1.0);
    EXPECT_EQ(engine::FindObjectOfType<TasksView>(), nullptr);
    // Closing returns to the start screen and must not begin a race, which is what the next button
    // does after a finish.
    EXPECT_EQ(game()->gameState, GameState::Start);
    for (const auto& upgrade : UpgradeController::Instance()->upgradeViews)
        EXPECT_TRUE(upgrade->gameObject()->activeSelf());
}

TEST_F(TasksScreen, ProgressBeyondTheTargetAnimatesToAFullBarAndNeverShowsMoreThanTheTarget) {
    BootToStart();
    RunFrames(2);
    Task* easy = TaskController::Instance()->EasyTask();
    ASSERT_TRUE(easy);
    // A save in which the easy task stands at 2 of its target and the race brought it to 9.
    const int max = easy->Max;
    // Easy at 2, medium and hard at 0. With indexes 4, 7 and 9 the string would be "4:2/7:0/9:0".
    engine::PlayerPrefs::SetString(TaskController::CurrentTasksPlayerPrefsKey,
                                   std::to_string(easy->Index) + ":2/" +
                                       std::to_string(TaskController::Instance()->MediumTask()->Index) +
                                       ":0/" + std::to_string(TaskController::Instance()->HardTask()->Index) +
                                       ":0");
    // The stored string was written after the boot had read its own, so the controller has to load
    // again before progress is added.
    TaskController::Instance()->Initialize();
    TaskController::Instance()->Enable();
    // 2 + (max + 2) goes four past the target, so the bar and the number both have to be held at
    // the target.
    easy->AddToValue(max + 2);
    TaskController::Instance()->Disable();  // saved at the finish, as the score state does
    // Looks 0.05 s after the click, when the animation has barely left the value from before the
    // race.
    TasksView* view = Open(0.05);
    ASSERT_TRUE(view);
    // The value from before the race is kept apart from the new one; it is where the bar and the
    // number start.
    EXPECT_EQ(easy->RaceStartValue, 2);
    EXPECT_LT(view->taskViewContainers[0].FillImage->fillAmount, 0.5f);
    // A match at position 0 means that the text begins with "2/", whatever the target is.
    EXPECT_EQ(view->taskViewContainers[0].CompletedAmountText->text.rfind("2/", 0), 0u);
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(view->taskViewContainers[0].FillImage->fillAmount, 1.0f);
    EXPECT_EQ(view->taskViewContainers[0].CompletedAmountText->text,
              std::to_string(max) + "/" + std::to_string(max));
}

// All three done and paid on an earlier race: the popup says so, in the line that promised the skin.
TEST_F(TasksScreen, TasksDoneBeforeShowTheirPaidStateAndTheDayAsDone) {
    for (const bool allDone : {false, true}) {
        SCOPED_TRACE(allDone ? "all three done" : "two done");
        // The second pass needs a fresh world. The input backend and the scene list are put back
        // by hand, since the fixture's own setup does not run again.
        ResetAll();
        engine::Input::SetBackend(&input);
        SceneCatalog::RegisterAll();
        BootToStart();
        RunFrames(2);
        TaskController& controller = *TaskController::Instance();
        const std::vector<Task*> tasks = controller.Tasks();
        std::string saved;
        // The first two tasks are always stored at their target, the third just in the second
        // pass. Indexes 4, 7 and 9 with targets 5, 3 and 2 give "4:5/7:3/9:0", then "4:5/7:3/9:2".
        for (size_t i = 0; i < tasks.size(); ++i)
            saved += (i ? "/" : "") + std::to_string(tasks[i]->Index) + ":" +
                     std::to_string(i < 2 || allDone ? tasks[i]->Max : 0);
        engine::PlayerPrefs::SetString(TaskController::CurrentTasksPlayerPrefsKey, saved);
        TasksView* view = Open();
        ASSERT_TRUE(view);
        for (size_t i = 0; i < tasks.size(); ++i) {
            const bool done = i < 2 || allDone;
            // The caption goes by each row's own task, so with two done the third row still
            // promises its reward.
            EXPECT_EQ(view->taskViewContainers[i].RewardCaption->text,
                      done ? TasksView::paidCaption : TasksView::rewardCaption)
                << "row " << i;
        }
        // Opposite of the skin line checked below: exactly one of the two is visible, and two
        // finished tasks are not enough to switch them.
        EXPECT_EQ(view->allDoneText->activeSelf(), allDone);
        // Each difficulty's word reads on its pill.
        for (engine::Text* word : view->gameObject()->GetComponentsInChildren<engine::Text>())
            if (word->gameObject()->name == "Difficulty") {
                // The pill is the image on the word's parent object, so the word is compared with
                // the colour right behind it and not with the panel.
                EXPECT_GE(engine::ColorVision::ContrastRatio(
                              word->color,
                              word->transform().parent()->gameObject()->GetComponent<engine::Image>()->color),
                          3.0f)
                    << word->text;
            }
        EXPECT_EQ(view->dailySkinText->activeSelf(), !allDone) << "the skin is still to be won";
    }
}

}  // namespace
