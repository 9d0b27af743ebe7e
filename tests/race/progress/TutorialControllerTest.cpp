/*
 * Checks when the movement hint, the tips and the upgrade hint appear, and what ends them. Boot
 * stores a race count, a points balance and a track level, then loads the race scene to its start
 * screen; the tests start a race or press the hint's button and look at which views are shown.
 * Progress lives in the preferences, so it carries over a scene load, and the cases in a loop call
 * SetUp again before booting with other numbers.
 */
#include "race/progress/TutorialController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/SaveController.h"
#include "race/progress/UpgradeController.h"
#include "race/progress/UpgradeDisplay.h"
#include "race/screens/TipTutorialView.h"
#include "race/screens/UpgradeTutorialView.h"
#include "services/analytics/AnalyticsLog.h"
#include "tests/race/RaceSceneTest.h"

namespace {

using engine::PlayerPrefs;

// The race scene on its start screen after `races` races with `points` to spend.
class Tutorial : public RaceSceneTest {
  protected:
    // The preferences are written before the scene boots, so its controllers start from these
    // numbers.
    void Boot(int races, int points, int trackLevel = 1) {
        PlayerPrefs::SetInt(SaveController::TotalRaceAmountKey, races);
        PlayerPrefs::SetInt(SaveController::PointCountKey, points);
        PlayerPrefs::SetInt(SaveController::TotalTrackLevelKey, trackLevel);
        BootToStart();
        RunFrames(2);
    }
    TutorialController& tutorial() { return *TutorialController::Instance(); }
    // A view that is fading out is still active but counts as gone, so a test needn't wait for the
    // fade to end. A null view counts as not shown.
    static bool Shown(ViewBehaviour* view) { return view && view->IsActive() && !view->IsFadingOut(); }
    bool UpgradeHintShown() { return Shown(tutorial().upgradeTutorialView.Get()); }
    bool TipShown() { return Shown(tutorial().tipTutorialView.Get()); }
    // The cast to a reference throws if the view is of another type, which fails the test instead
    // of reading a wrong object.
    std::string Tip() { return dynamic_cast<TipTutorialView&>(*tutorial().tipTutorialView).tipText->text; }
    // What the race mode's own step of the movement hint does at its finish node.
    void PassMovementHint() {
        // The hint is marked as passed first, then the tip is asked for; whether one appears is
        // the controller's decision.
        tutorial().SetMovementTutorialPassed();
        tutorial().EnableTipTutorial();
    }
    // Counts the recorded analytics lines that carry both the tutorial scheme and this exact step
    // name. The closing quote in the pattern keeps a longer name with the same beginning from
    // matching.
    int TutorialSteps(const std::string& step) {
        int count = 0;
        for (const std::string& line : analytics::AnalyticsLog::Recorded())
            if (line.find("\"tutorialScheme\"") != std::string::npos &&
                line.find("\"stepName\":\"" + step + "\"") != std::string::npos)
                ++count;
        return count;
    }
};

TEST_F(Tutorial, TheMovementHintEndsAtNode55OnTracksOneAndThreeAnd45Elsewhere) {
    const struct { int track, node; } cases[] = {{1, 55}, {2, 45}, {3, 55}};
    for (const auto& c : cases) {
        SetUp();
        Boot(0, 0, c.track);
        EXPECT_EQ(tutorial().MovementTutorialFinishNodeIndex(), c.node) << "track " << c.track;
    }
    // A controller created by itself, without the race scene, returns the value of its own field
    // unchanged.
    ResetAll();
    auto* alone = engine::GameObject::Create("Tutorial")->AddComponent<TutorialController>();
    alone->movementTutorialFinishNodeIndex = 70;
    EXPECT_EQ(alone->MovementTutorialFinishNodeIndex(), 70);
}

TEST_F(Tutorial, TheFirstRaceShowsTheMovementHintThenTheGeneralTipButNoUpgradeHint) {
    // The balance is ample, as the fourth-race test buys an upgrade with the same 5000, so it is
    // the race count of zero that holds the upgrade hint back.
    Boot(0, 5000);
    EXPECT_FALSE(UpgradeHintShown());
    EXPECT_FALSE(tutorial().WillShowUpgradeTutorial());
    StartRace();
    RunFrames(2);
    EXPECT_TRUE(Shown(tutorial().movementTutorialView.Get()));
    PassMovementHint();
    RunFrames(60);
    EXPECT_FALSE(Shown(tutorial().movementTutorialView.Get()));
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(Tip(), tutorial().ftueTipText);
    tutorial().SetTipTutorialPassed();
    RunFrames(60);
    EXPECT_FALSE(TipShown());
}

TEST_F(Tutorial, TheFourthRaceRemindsOfUpgradesOnlyWhenOneWasAffordableAndSkipped) {
    // Three finished races make the next one the fourth. The 50 points lie below the base price of
    // 100, so in that case there was nothing the player could have skipped.
    const struct {
        const char* name;
        int points;
        bool buy;
        bool tip;
    } cases[] = {
        {"skipped", 5000, false, true}, {"bought", 5000, true, false}, {"unaffordable", 50, false, false}};
    for (const auto& c : cases) {
        SetUp();
        // Passed already, so only the tip is in question.
        PlayerPrefs::SetInt(SaveController::IsTutorialPassedKey, 1);
        Boot(3, c.points);
        // The purchase has to come before StartRace, because the reminder depends on what was done
        // on the start screen.
        if (c.buy) {
            ASSERT_TRUE(UpgradeController::Instance()->PurchaseUpgrade(0)) << c.name;
        }
        StartRace();
        RunFrames(2);
        PassMovementHint();
        RunFrames(2);
        EXPECT_EQ(TipShown(), c.tip) << c.name;
        if (c.tip) {
            EXPECT_EQ(Tip(), tutorial().upgradeTipText) << c.name;
        }
        // The flag is set only in the case where the reminder really appeared.
        EXPECT_EQ(SaveController::IsTutorialTextShown(), c.tip ? 1 : 0) << c.name;
    }
}

TEST_F(Tutorial, TheUpgradeHintWaitsForARaceAndThePriceAndEndsForGoodWithItsPurchase) {
    Boot(1, 0);
    // Upgrade 1 is the one the hint offers. Its price is read from the controller, so the test
    // holds for other price settings.
    const int price = UpgradeController::Instance()->GetUpgradePrice(1);
    EXPECT_FALSE(UpgradeHintShown());
    SetUp();
    // One point short of the price is the nearest balance that must still hide the hint.
    Boot(1, price - 1);
    EXPECT_FALSE(UpgradeHintShown());

    SetUp();
    // Three times the price leaves twice the price after the purchase. With a base of 100 that is
    // 200 points against 110 for level two, so the hint's later absence isn't due to a lack of
    // points.
    Boot(1, 3 * price);
    ASSERT_TRUE(UpgradeHintShown());
    EXPECT_TRUE(tutorial().WillShowUpgradeTutorial());
    auto* hint = dynamic_cast<UpgradeTutorialView*>(tutorial().upgradeTutorialView.Get());
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->upgradePriceText->text, std::to_string(price));
    EXPECT_EQ(TutorialSteps("watchedToturial"), 1);

    engine::Transform* button = hint->transform().Find("TutorialUpgradeButton");
    ASSERT_TRUE(button);
    // Raises the click event directly, without pointer input, so the test depends on the button's
    // handler alone.
    button->gameObject()->GetComponent<engine::Button>()->onClick.Raise();
    RunFrames(60);
    EXPECT_FALSE(UpgradeHintShown());
    EXPECT_EQ(UpgradeController::Instance()->GetUpgradeLevel(1), 2);
    EXPECT_EQ(TutorialSteps("upgrade"), 1);
    EXPECT_TRUE(tutorial().IsUpgradeTutorialPassed());
    EXPECT_EQ(PlayerPrefs::GetInt(SaveController::IsTutorialPassedKey, 0), 1);

    // The next start screen, with points enough again, asks no more.
    engine::SceneManager::LoadSceneNow(GameController::MainSceneIndexOffset);
    RunUntil(GameState::Start);
    RunFrames(2);
    EXPECT_FALSE(UpgradeHintShown());
    // Still one: the second start screen didn't record the hint as watched again.
    EXPECT_EQ(TutorialSteps("watchedToturial"), 1);
}

// The hint's lit button sits over the start screen's own boost button wherever that is.
TEST_F(Tutorial, TheUpgradeHintsButtonSitsOverTheStartScreensButton) {
    Boot(1, 3 * 3000);
    ASSERT_TRUE(UpgradeHintShown());
    engine::GameObject* hint = tutorial().upgradeTutorialView->gameObject();
    auto* lit =
        hint->transform().Find("TutorialUpgradeButton")->gameObject()->GetComponent<engine::RectTransform>();
    auto* own = UpgradeController::Instance()->upgradeViews[1]->GetComponent<engine::RectTransform>();
    // Hidden, then shown again after the other button has moved, because the position is taken
    // when the hint becomes active. A position kept from the first showing would miss the
    // tolerance of 0.01 by far.
    hint->SetActive(false);
    own->transform().localPosition = own->transform().localPosition + engine::Vector3(120.0f, -60.0f, 0.0f);
    hint->SetActive(true);
    // The centres are compared on the screen, so differing parents and anchors don't matter.
    EXPECT_NEAR(lit->ScreenRect().center().x, own->ScreenRect().center().x, 0.01f);
    EXPECT_NEAR(lit->ScreenRect().center().y, own->ScreenRect().center().y, 0.01f);
}

}  // namespace
