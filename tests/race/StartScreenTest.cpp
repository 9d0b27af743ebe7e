// The start screen as the player finds it: nothing of the loading screen or of
// the race's display left over it, and each hint covering what it stands on.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "race/actors/PlayerController.h"
#include "race/progress/UpgradeController.h"
#include "race/screens/RaceProgressView.h"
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

}  // namespace
