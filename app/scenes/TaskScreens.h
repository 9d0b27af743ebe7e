#pragma once

class StaticTutorialView;
class TasksView;
namespace engine {
class GameObject;
}

// The daily tasks popup, the tutorial's hints and the how-to-play page, laid
// out from data/ui/TaskScreens.json.
struct TaskScreens {
    // The tasks and how-to-play buttons of the start screen.
    static void BuildStartButtons(engine::GameObject* startScreen);
    static void BuildTasksView(TasksView& view);
    static void BuildStaticTutorial(StaticTutorialView& view);
    // The hints go right above the start screen, below every popup.
    static void BuildTutorialViews(engine::GameObject* canvas);
};
