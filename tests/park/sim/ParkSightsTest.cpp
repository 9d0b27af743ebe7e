/*
 * Checks that what the player does shows up in the park scene itself: castle upgrades, ornament
 * pieces, the arriving bus and the level-up banner. Each test starts from a newly loaded GameScene
 * backed by its own temporary folder, acts through GameManager or EventManager, and then reads the
 * state of the scene objects. InView is the shared test for visibility; it looks up the camera and
 * both UI panels on each call, so it works only while the scene is loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/Camera.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/RectTransform.h"
#include "park/screens/TopBar.h"
#include "park/screens/UpgradeButtons.h"
#include "park/sim/BusArrival.h"
#include "park/sim/CastleLook.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "park/sim/OrnamentsManager.h"
#include "park/sim/ParkCelebration.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/race/RaceSceneTest.h"

namespace {

// What the park shows of the player's doings, on the park itself.
class ParkSights : public RaceSceneTest {
  protected:
    engine::storage_test::TempFolder folder;
    GameManager* manager = nullptr;

    void SetUp() override {
        RaceSceneTest::SetUp();
        // Set before the scene loads, so that whatever it reads or stores there goes to this
        // test's own folder.
        engine::DataFolder::SetPersistentDataPath(folder.Path());
        engine::SceneManager::LoadSceneNow(engine::SceneManager::BuildIndexOf("GameScene"));
        RunFrames(2);
        manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        // The folder member outlives TearDown, so the path is cleared while the directory it names
        // still belongs to the test.
        engine::DataFolder::SetPersistentDataPath({});
        RaceSceneTest::TearDown();
    }
    // On screen between the top bar and the bottom panel.
    static bool InView(const engine::Vector3& world) {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        // Screen y grows upwards, so the bar's y is its lower edge, while the panel's upper edge
        // is its y plus its height.
        const float top =
            engine::FindObjectOfType<TopBar>()->GetComponent<engine::RectTransform>()->ScreenRect().y;
        const engine::Rect panel = engine::FindObjectOfType<UpgradeButtons>()
                                       ->upgradeSpeedBtn->transform()
                                       .parent()
                                       ->gameObject()
                                       ->GetComponent<engine::RectTransform>()
                                       ->ScreenRect();
        // A point behind the camera can still project to x and y inside the screen; the z check
        // rejects it.
        return p.z > 0.0f && p.x >= 0.0f && p.x <= static_cast<float>(engine::Screen::width()) &&
               p.y >= panel.y + panel.height && p.y <= top;
    }
};

TEST_F(ParkSights, EveryCastleUpgradeChangesTheCastle) {
    auto* castle = engine::FindObjectOfType<CastleLook>();
    ASSERT_NE(castle, nullptr);
    auto* renderer = castle->GetComponent<engine::MeshRenderer>();
    // Plain functions rather than member pointers, which the sanitizer build misreads here.
    using Buy = void (*)(GameManager&);
    for (Buy upgrade : {Buy([](GameManager& m) { m.UpgradeLobbyCapacity(true); }),
                        Buy([](GameManager& m) { m.UpgradeQueueCapacity(true); }),
                        Buy([](GameManager& m) { m.UpgradeQueueFrequency(true); })}) {
        for (int i = 0; i < 3; ++i) {
            // Kept for comparison: an upgrade must put a different mesh on the renderer, and one
            // that edited the old mesh in place would fail.
            const engine::MeshPtr before = renderer->mesh;
            upgrade(*manager);
            ASSERT_NE(renderer->mesh, before);
            // A pennant more for the level bought.
            EXPECT_GT(renderer->mesh->vertices.size(), before->vertices.size());
        }
    }
    // Each level starts at 1, and three purchases of each kind make 4.
    EXPECT_EQ(castle->lobbyLevel(), 4);
    EXPECT_EQ(castle->queueLevel(), 4);
    EXPECT_EQ(castle->frequencyLevel(), 4);
    EXPECT_TRUE(InView(castle->transform().position()));
}

TEST_F(ParkSights, EveryOrnamentPieceALevelCanShowAppearsInView) {
    auto* ornaments = engine::FindObjectOfType<OrnamentsManager>();
    ASSERT_NE(ornaments, nullptr);
    const LocationSettings& settings = manager->GetCurrentLocationSettings();
    int pieces = 0;
    for (const Ornament& ornament : settings.ornaments)
        for (const auto& [key, list] : ornaments->Lists()) {
            if (key != ornament.ornamentName) continue;
            // An ornament with n levels shows at most n - 1 pieces, so five levels check pieces 0
            // to 3; a shorter list ends the loop sooner.
            for (size_t i = 0; i + 1 < ornament.levels.size() && i < list->size(); ++i, ++pieces)
                EXPECT_TRUE(InView((*list)[i]->transform().position())) << key << " piece " << i;
        }
    // Without this floor the test would pass unnoticed if no list key matched an ornament name.
    EXPECT_GE(pieces, 30);
}

TEST_F(ParkSights, TheBusOfTheBusBoosterDrivesInStopsByTheGateAndLeaves) {
    auto* arrival = engine::FindObjectOfType<BusArrival>();
    ASSERT_NE(arrival, nullptr);
    ASSERT_FALSE(arrival->bus->activeSelf());
    EventManager::TriggerEvent(EventKind::CUSTOMER_BUS_ARRIVED);
    ASSERT_TRUE(arrival->bus->activeSelf());
    const engine::Vector3 stop = arrival->route[arrival->stop];
    float stopped = 0.0f;
    // The cap of 1200 frames ends the loop for a bus that never finishes, and the Driving check
    // below then fails.
    for (int frame = 0; frame < 60 * 20 && arrival->Driving(); ++frame) {
        RunFrames(1);
        // A squared distance under 1e-4 means within 0.01 units of the stop.
        if ((arrival->bus->transform().position() - stop).SqrMagnitude() < 1e-4f) stopped += kFrame;
    }
    EXPECT_FALSE(arrival->Driving());
    EXPECT_FALSE(arrival->bus->activeSelf());
    // Time is summed in whole frames and includes those just before and after the halt, hence the
    // tolerance.
    EXPECT_NEAR(stopped, arrival->waitSeconds, 0.1f);
    EXPECT_TRUE(InView(stop));
}

TEST_F(ParkSights, ALevelUpIsCelebratedOnThePark) {
    auto* celebration = engine::FindObjectOfType<ParkCelebration>();
    ASSERT_NE(celebration, nullptr);
    // Progress goes in single steps and ends at the first level gained, so the banner is read for
    // level 1 and no later one.
    for (int i = 0; i < 200 && GameManager::CurrentPlayLv() == 0; ++i)
        manager->AddProgress(1.0f);
    ASSERT_EQ(GameManager::CurrentPlayLv(), 1);
    EXPECT_EQ(celebration->Showing(), "Level 1!");
    EXPECT_TRUE(celebration->banner->activeInHierarchy());
    // Half a second past the banner's own duration, so its end does not hang on one exact frame.
    RunSeconds(ParkCelebration::kSeconds + 0.5);
    EXPECT_EQ(celebration->Showing(), "");
    EXPECT_FALSE(celebration->banner->activeInHierarchy());
}

}  // namespace
