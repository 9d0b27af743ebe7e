#pragma once

class Character;
class ExitAction;
class PauseAction;
class ScoreController;
class UpgradeController;
class ViewController;

// The race scene's interface: one canvas holding every main screen and
// popup, wired into the view controller's tables, laid out from
// data/ui/RaceScreens.json.
struct RaceScreens {
    static void Build(ViewController& views, ExitAction& exitAction, PauseAction& pauseAction,
                      ScoreController& scoreController, UpgradeController& upgradeController,
                      Character* playerCharacter);
};
