// The start screen as the player finds it: nothing of the loading screen or of
// the race's display left over it, and each hint covering what it stands on.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/SaveController.h"
#include "race/actors/PlayerController.h"
#include "race/progress/UpgradeController.h"
#include "race/screens/RaceProgressView.h"
#include "race/screens/UpgradeTutorialView.h"
#include "race/screens/UpgradeView.h"
#include "shell/StartView.h"
#include "tests/race/RaceSceneTest.h"

namespace {

class StartScreen : public RaceSceneTest {
  protected:
    static engine::Button* StartButton(const std::string& name) {
        return ButtonOf(engine::FindObjectOfType<StartView>(), name);
    }
    static engine::GameObject* LoadingScreen() {
        for (const ViewReference& ref : ViewController::Instance()->viewReferences)
            if (ref.ViewState == ViewState::Loading) return ref.View->gameObject();
        return nullptr;
    }
};

TEST_F(StartScreen, TheLoadingScreenIsGoneTheFrameTheStartScreenComes) {
    engine::SceneManager::LoadSceneNow(GameController::MainSceneIndexOffset);
    RunFrames(1);
    ASSERT_NE(LoadingScreen(), nullptr);
    EXPECT_TRUE(LoadingScreen()->activeSelf()) << "it covers the track while it loads";
    RunUntil(GameState::Start);
    EXPECT_FALSE(LoadingScreen()->activeSelf());
    // The cards answer at once, no layer above them.
    const auto* speed = dynamic_cast<UpgradeView*>(UpgradeController::Instance()->upgradeViews.at(0).Get());
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(
        engine::EventSystem::ButtonAt(speed->GetComponent<engine::RectTransform>()->ScreenRect().center()),
        speed->upgradeButton);
}

TEST_F(StartScreen, TheRaceBarAndThePlayersArrowWaitForTheRace) {
    BootToStart();
    RunSeconds(1.0);
    const auto* progress = engine::FindObjectOfType<RaceProgressView>();
    ASSERT_NE(progress, nullptr);
    ASSERT_NE(progress->progressBar, nullptr);
    const engine::GameObject* marker = PlayerController::Instance()->markerObject;
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(progress->progressBar->activeInHierarchy()) << "an empty bar on the start screen";
    EXPECT_FALSE(marker->activeInHierarchy()) << "an arrow pointing at Start";
    EXPECT_TRUE(progress->trackNumber->gameObject()->activeInHierarchy()) << "the track number stays";

    Tap(StartButton("StartButton"));
    ASSERT_EQ(game()->gameState, GameState::Race);
    RunFrames(1);
    EXPECT_TRUE(progress->progressBar->activeInHierarchy());
    EXPECT_TRUE(marker->activeInHierarchy());
}

// The results' headline takes the top of the screen, where the race's bar was: the bar and the
// track number go with the race and come back with the next one.
TEST_F(StartScreen, TheRaceBarGivesWayToTheResults) {
    BootToStart();
    const auto* progress = engine::FindObjectOfType<RaceProgressView>();
    ASSERT_NE(progress, nullptr);
    StartRace();
    RunFrames(1);
    ASSERT_TRUE(progress->gameObject()->activeInHierarchy());
    RunUntil(GameState::Score);
    RunSeconds(1.0);
    EXPECT_FALSE(progress->gameObject()->activeInHierarchy()) << "the bar under the headline";
    engine::SceneManager::LoadSceneNow(GameController::MainSceneIndexOffset);
    RunUntil(GameState::Start);
    progress = engine::FindObjectOfType<RaceProgressView>();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->trackNumber->gameObject()->activeInHierarchy());
}

// The hint's lit card lies on the boost card: none of the card's labels shows through it while it
// fades in, and the purchase brings the card back at once with its new level.
TEST_F(StartScreen, TheUpgradeHintHidesTheCardItCoversUntilTheCardIsBought) {
    engine::PlayerPrefs::SetInt(SaveController::TotalRaceAmountKey, 1);
    engine::PlayerPrefs::SetInt(SaveController::PointCountKey, 1000);
    BootToStart();
    RunFrames(3);
    auto* hint = engine::FindObjectOfType<UpgradeTutorialView>();
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->viewFader && hint->GetComponent<engine::CanvasGroup>()->alpha < 1.0f) << "fading in";
    const auto* boost = dynamic_cast<UpgradeView*>(UpgradeController::Instance()->upgradeViews.at(1).Get());
    ASSERT_NE(boost, nullptr);
    const auto drawn = [boost] {
        int count = 0;
        for (const engine::Text* text : boost->gameObject()->GetComponentsInChildren<engine::Text>())
            count += text->enabled() && !text->text.empty();
        return count;
    };
    EXPECT_EQ(drawn(), 0) << "a label of the covered card shows through";
    RunSeconds(1.0);
    EXPECT_EQ(drawn(), 0);

    Tap(ButtonOf(hint, "TutorialUpgradeButton"));
    EXPECT_EQ(UpgradeController::Instance()->GetUpgradeLevel(1), 2);
    EXPECT_FALSE(hint->gameObject()->activeSelf()) << "no hint fading over the bought card";
    EXPECT_GT(drawn(), 0);
    EXPECT_EQ(boost->upgradeLevelText->text, "2");
}

}  // namespace
