#pragma once

#include "app/game/AutoplayDriver.h"
#include "game/GameState.h"

namespace engine {
class Button;
}
class SkinsView;

// The bot of --autoplay: it plays the way a person would, tapping through
// the input layer: the first (free) character in the character select
// scene, the start button on the start screen and continue on the score
// screen; with trophies to spend it buys a random skin and tubes.
class Autoplay {
  public:
    explicit Autoplay(BotSkill skill = BotSkill::Skilled) : driver_(skill) {}
    // Called once a frame by the runner.
    void Tick();

  private:
    bool ChooseCharacter();
    // On the score screen: double the points with a video when one is ready,
    // otherwise collect. True while the points wait to be banked.
    bool BankRacePoints();
    // On the start screen: tap the cheapest upgrade the points pay for, once a
    // start screen. True while that tap is still to come.
    bool BuyUpgrade();
    // The daily tasks popup's next (or OK) button, once it is up. True while it is open.
    bool ConfirmTasks();
    // The upgrade tutorial's own button, while the tutorial asks for it.
    bool TakeUpgradeTutorial();
    // Any other popup left open over the screen: its close button.
    bool CloseOtherPopup();
    // On the start screen: answers an open rating or skin-bonus popup, and once
    // a start screen visits the skins screen when the trophies buy a random skin
    // or a tube of the saved skin. True while it is busy there.
    bool Shop();
    bool ShopInSkinsScreen(SkinsView& skins);
    static bool WantsToShop();
    void PressStateButton(GameState target);
    // Taps the button's centre on the next frame if a tap there would reach it.
    static bool Tap(engine::Button* button);

    AutoplayDriver driver_;
    int waitFrames_ = 0;
    int pendingFrames_ = 0;  // a video's reward pending with no video on screen
    bool boughtUpgrade_ = false;
    bool triedDouble_ = false;
    bool shoppedThisStart_ = false;
};
