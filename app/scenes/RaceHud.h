#pragma once

class Movement;
class OpponentPositionView;
class PlayerPositionView;
class RaceProgressView;
class RaceView;
class ScoreController;
class StartView;
class UpgradeController;
namespace engine {
class GameObject;
struct UiLayout;
}  // namespace engine

// The race scene's upgrade buttons, in-race display and racer labels, laid
// out from data/ui/RaceHud.json.
struct RaceHud {
    // The three upgrade buttons, the video cool-down counter and the no-video notice.
    static void BuildUpgrades(StartView& start, UpgradeController& upgrades);
    // Where upgrade card `index` (0 speed, 1 boost, 2 points) stands, in every shape of the screen.
    static engine::UiLayout UpgradeCardLayout(int index);
    // The race points on the race screen and the progress bar beside the screens.
    static RaceProgressView& BuildRaceDisplay(RaceView& race, engine::GameObject* canvas,
                                              ScoreController& score);
    // Labels on world-space canvases over the racers.
    static PlayerPositionView* AddPlayerLabel(Movement& racer, ScoreController& score);
    static OpponentPositionView* AddOpponentLabel(Movement& racer);
};
