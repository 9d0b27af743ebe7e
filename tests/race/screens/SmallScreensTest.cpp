/*
 * Covers small screen helpers that need no race scene: the tablet aspect limit, the leaderboard
 * object, the squeeze of a scaled object and the revive prompt. The objects are created bare and
 * wired by hand, and results are read from the scene, the log or the revive event.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "race/screens/IphoneXSupport.h"
#include "race/screens/Leaderboard.h"
#include "race/screens/ReviveCountdown.h"
#include "race/screens/ReviveHud.h"
#include "race/screens/SqueezeForIphoneX.h"
#include "tests/TestWorld.h"

namespace {

using HyperCasual::Revive::ReviveHud;

class SmallScreens : public TestWorld {};

TEST_F(SmallScreens, TabletsStartAtThreeQuartersAspect) {
    // The limit itself already counts as a tablet.
    EXPECT_TRUE(IphoneXSupport::IsTabletAspect(0.75f));
    EXPECT_FALSE(IphoneXSupport::IsTabletAspect(0.74f));
}

TEST_F(SmallScreens, TheLeaderboardHidesItselfAndSqueezeScalesBothAxes) {
    engine::LogCapture log;
    auto* board = engine::GameObject::Create("Leaderboard")->AddComponent<Leaderboard>();
    RunFrames(1);
    // The object starts active and has switched itself off by the end of its first frame.
    EXPECT_FALSE(board->gameObject()->activeSelf());
    board->ShowLeaderboard();
    EXPECT_TRUE(log.Contains("requestLeaderboard"));

    auto* squeeze = engine::GameObject::Create("Hud")->AddComponent<SqueezeForIphoneX>();
    squeeze->transform().localScale = engine::Vector3(2.0f, 2.0f, 2.0f);
    squeeze->scaleValue = engine::Vector2(0.5f, 0.9f);
    EXPECT_EQ(squeeze->transform().lossyScale(), engine::Vector3(2.0f, 2.0f, 2.0f));  // composed and cached
    // Multiplies the existing scale instead of replacing it: 2 * 0.5 = 1.0 and 2 * 0.9 = 1.8, with
    // z left at 2.
    squeeze->Squeeze();
    // The squeeze reaches the world scale, not only the local one.
    EXPECT_EQ(squeeze->transform().lossyScale(), engine::Vector3(1.0f, 1.8f, 2.0f));
    EXPECT_FLOAT_EQ(squeeze->transform().localScale->x, 1.0f);
    EXPECT_FLOAT_EQ(squeeze->transform().localScale->y, 1.8f);
    EXPECT_FLOAT_EQ(squeeze->transform().localScale->z, 2.0f);
}

TEST_F(SmallScreens, TheRevivePromptEndsUnrevivedOnSkipOrExpiry) {
    std::vector<bool> outcomes;
    const int token =
        ReviveHud::ReviveDoneEvent().Subscribe([&](bool revived) { outcomes.push_back(revived); });
    auto* object = engine::GameObject::Create("ReviveHud");
    auto* hud = object->AddComponent<ReviveHud>();
    hud->reviveCounter = engine::GameObject::Create("Counter", object)->AddComponent<ReviveCountdown>();
    hud->skipButton = engine::GameObject::Create("Skip", object)->AddComponent<engine::Button>();
    hud->reviveButton = engine::GameObject::Create("Revive", object)->AddComponent<engine::Button>();

    // A count of 5 s in which the skip button appears after 2 s.
    hud->StartCount(5, 2);
    EXPECT_FALSE(hud->skipButton->gameObject()->activeSelf());
    RunSeconds(2.1);
    EXPECT_TRUE(hud->skipButton->gameObject()->activeSelf());
    // 2.1 + 3.1 = 5.2 s is past the end of the count, which reports one unrevived outcome.
    RunSeconds(3.1);
    EXPECT_EQ(outcomes, std::vector<bool>{false});

    hud->StartCount(5, 2);
    hud->SkipReviveClicked();
    EXPECT_FALSE(hud->reviveCounter->IsActive());
    // Longer than the whole count, so an expiry still running after the skip would add a third
    // outcome.
    RunSeconds(6.0);
    EXPECT_EQ(outcomes, (std::vector<bool>{false, false}));

    hud->StartCount(5, 2);
    hud->WatchRVForContinueButtonClicked();
    EXPECT_FALSE(hud->reviveButton->interactable);
    EXPECT_FALSE(hud->reviveCounter->gameObject()->activeSelf());
    // Stands in for the ad's callback; the prompt reports the revival on this call, not on the
    // button click.
    hud->OnRewardedAdSucceeded();
    EXPECT_EQ(outcomes.back(), true);
    ReviveHud::ReviveDoneEvent().Unsubscribe(token);
    // Raised with only its first, empty subscriber: nothing happens.
    ReviveHud::ReviveDoneEvent().Raise(false);
    EXPECT_EQ(outcomes.size(), 3u);
}

}  // namespace
