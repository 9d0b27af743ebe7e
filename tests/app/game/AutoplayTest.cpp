#include <gtest/gtest.h>

#include "app/game/Autoplay.h"
#include "engine/core/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/SaveController.h"
#include "race/screens/UpgradeTutorialView.h"
#include "shell/ViewController.h"
#include "tests/race/RaceSceneTest.h"

namespace {

// The race bot on the start screen, tapping through the input layer as a player would.
class AutoplayStart : public RaceSceneTest {
  protected:
    bool PlayUntilTheRace(Autoplay& bot, int frames) {
        for (int i = 0; i < frames && game()->gameState != GameState::Race; ++i) {
            RunFrames(1);
            bot.Tick();
        }
        return game()->gameState == GameState::Race;
    }
};

// The rating prompt after a win can open over the upgrade hint; a bot that waited for the hint's button
// under it never raced again.
TEST_F(AutoplayStart, ARatingPromptOverTheUpgradeHintIsAnsweredAndTheRaceGoesOn) {
    engine::PlayerPrefs::SetInt(SaveController::TotalRaceAmountKey, 1);
    engine::PlayerPrefs::SetInt(SaveController::PointCountKey, 5000);
    BootToStart();
    RunFrames(60);
    ASSERT_NE(engine::FindObjectOfType<UpgradeTutorialView>(), nullptr);
    ViewController::Instance()->ShowPopupView(PopupViewState::RateUs);
    RunFrames(60);
    ASSERT_TRUE(ViewController::Instance()->IsPopupViewActive(PopupViewState::RateUs));
    Autoplay bot(BotSkill::Idle);
    EXPECT_TRUE(PlayUntilTheRace(bot, 1200));
    EXPECT_FALSE(ViewController::Instance()->IsPopupViewActive(PopupViewState::RateUs));
}

}  // namespace
