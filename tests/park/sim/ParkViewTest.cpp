#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/Camera.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "park/screens/TopBar.h"
#include "park/screens/UpgradeButtons.h"
#include "park/sim/BoostButtons.h"
#include "park/sim/Customer.h"
#include "park/sim/CustomerPrefab.h"
#include "park/sim/GameManager.h"
#include "park/sim/Lobby.h"
#include "park/sim/LobbyCrowd.h"
#include "park/sim/Queue.h"
#include "park/sim/SpeedController.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/race/RaceSceneTest.h"

namespace {

struct Size {
    int width, height;
};
// The phone, tall-phone, tablet and landscape shapes the park is played at.
const Size kSizes[] = {{540, 960},   {720, 1280},  {1080, 1920}, {720, 1600},
                       {1080, 2400}, {1536, 2048}, {960, 540},   {1600, 720}};

// The park as the player sees it at one window size: what its camera shows of the line and the lobby
// against what their counters say.
class ParkView : public RaceSceneTest {
  protected:
    // A new park every time: a folder of its own.
    void Open(Size size, const engine::storage_test::TempFolder& folder) {
        engine::Screen::SetSize(size.width, size.height);
        engine::DataFolder::SetPersistentDataPath(folder.Path());
        engine::SceneManager::LoadSceneNow(engine::SceneManager::BuildIndexOf("Preloader"));
        for (int i = 0; i < 600 && !(engine::SceneManager::GetActiveScene() &&
                                     engine::SceneManager::GetActiveScene()->name() == "GameScene");
             ++i)
            RunFrames(1);
        RunFrames(2);
        ASSERT_NE(GameManager::Instance(), nullptr);
    }
    void TearDown() override {
        engine::DataFolder::SetPersistentDataPath({});
        engine::Screen::SetSize(540, 960);
        RaceSceneTest::TearDown();
    }

    static engine::Rect ScreenRectOf(engine::Component* c) {
        return c->GetComponent<engine::RectTransform>()->ScreenRect();
    }

    // The part of the screen above the bottom panel and below the top bar, less the side buttons.
    struct Free {
        engine::Rect area;
        std::vector<engine::Rect> covered;
        bool Shows(const engine::Vector3& p) const {
            if (p.z <= 0.0f || !area.Contains({p.x, p.y})) return false;
            for (const engine::Rect& r : covered)
                if (r.Contains({p.x, p.y})) return false;
            return true;
        }
    };
    static Free FreePart(Size size) {
        auto* panel = engine::FindObjectOfType<UpgradeButtons>();
        const engine::Rect bottom = panel->upgradeSpeedBtn->transform()
                                        .parent()
                                        ->gameObject()
                                        ->GetComponent<engine::RectTransform>()
                                        ->ScreenRect();
        const engine::Rect top = ScreenRectOf(engine::FindObjectOfType<TopBar>());
        Free free;
        const float w = static_cast<float>(size.width);
        // Landscape puts the panel at the side: the park lies left of it, as high above the banner.
        const float floor = bottom.y + bottom.height;
        free.area = size.width > size.height ? engine::Rect(0.0f, bottom.y, bottom.x, top.y - bottom.y)
                                             : engine::Rect(0.0f, floor, w, top.y - floor);
        free.covered = {ScreenRectOf(engine::FindObjectOfType<SpeedController>()->boostBtn),
                        ScreenRectOf(engine::FindObjectOfType<BoostButtons>()->doubleProfit10MinsBtn)};
        return free;
    }

    // Counts what the counters say and what the camera shows, and checks the size of every visitor shown.
    struct Count {
        size_t counted = 0, seen = 0;
        float smallest = 1e9f;
    };
    static Count Look(const Queue& queue, const Lobby& lobby, const LobbyCrowd& crowd, const Free& free) {
        const engine::Camera* camera = engine::Camera::main();
        Count c;
        c.counted = queue.customersQueue.size() + lobby.customersInLobby.size();
        constexpr float kHeight = 1.48f * CustomerPrefab::kBodyScale;
        auto see = [&](const engine::GameObject* visitor) {
            if (!visitor->activeInHierarchy()) return;
            const engine::Vector3 feet = visitor->transform().position();
            const engine::Vector3 a = camera->WorldToScreenPoint(feet);
            const engine::Vector3 b = camera->WorldToScreenPoint(feet + engine::Vector3::up * kHeight);
            if (!free.Shows(a) || !free.Shows(b)) return;
            ++c.seen;
            c.smallest = std::min(c.smallest, b.y - a.y);
        };
        for (const Customer* visitor : queue.customersQueue)
            see(visitor->gameObject());
        // Inside the lobby a visitor is hidden; its yard shows a figure for it.
        for (size_t i = 0; i < lobby.customersInLobby.size(); ++i)
            see(lobby.customersInLobby[i]->gameObject());
        for (const engine::GameObject* figure : crowd.figures)
            see(figure);
        return c;
    }
};

TEST_F(ParkView, EveryVisitorTheCountersCountIsOnScreenAndLargeEnoughAtEveryWindowShape) {
    struct Case {
        int location, capacityLevel, slidesLevel;
        bool fills;  // visitors come faster than the slides take them
    };
    // Each park new, with the line and the lobby at level 5, and so with its tallest slides.
    const Case cases[] = {{0, 1, 1, true},  {0, 5, 1, true}, {0, 5, 7, false}, {1, 1, 1, true},
                          {1, 5, 7, false}, {2, 1, 1, true}, {2, 5, 7, false}};
    for (const Case& k : cases) {
        const int capacityLevel = k.capacityLevel;
        for (const Size size : kSizes) {
            const std::string where = "park " + std::to_string(k.location) + " at " +
                                      std::to_string(size.width) + "x" + std::to_string(size.height) +
                                      ", capacity level " + std::to_string(capacityLevel) +
                                      ", slides level " + std::to_string(k.slidesLevel);
            ResetAll();
            RaceSceneTest::SetUp();
            const engine::storage_test::TempFolder folder;
            Open(size, folder);
            GameManager* manager = GameManager::Instance();
            for (int n = 1; n <= k.location; ++n)
                manager->AddLocationProgress(n);
            manager->SwitchLocation(k.location);
            RunFrames(1);
            for (int level = 1; level < capacityLevel; ++level) {
                manager->UpgradeQueueCapacity(true);
                manager->UpgradeLobbyCapacity(true);
            }
            for (int level = 1; level < k.slidesLevel; ++level)
                manager->UpgradeSlides(true);
            // Visitors come as fast as they can: faster than the first slide takes them.
            for (int level = 1; level < 15; ++level)
                manager->UpgradeQueueFrequency(true);
            // The shown location's own: the others are hidden, and hidden components are not found.
            auto* queue = engine::FindObjectOfType<Queue>();
            auto* lobby = engine::FindObjectOfType<Lobby>();
            auto* crowd = engine::FindObjectOfType<LobbyCrowd>();
            ASSERT_EQ(manager->currentLocationNumber(), k.location) << where;
            ASSERT_TRUE(queue && lobby && crowd) << where;
            const Free free = FreePart(size);
            // Taller windows show larger visitors: with the height in portrait, the width in landscape.
            const float least =
                24.0f * static_cast<float>(size.width > size.height ? size.width : size.height) / 960.0f;
            bool lineFull = false, lobbyFull = false;
            for (int sample = 0; sample < 140; ++sample) {
                RunFrames(15, 1.0f / 30.0f);
                const Count c = Look(*queue, *lobby, *crowd, free);
                ASSERT_EQ(c.seen, c.counted)
                    << where << " after " << sample * 0.5f << " s: " << queue->customersQueue.size()
                    << " in line, " << lobby->customersInLobby.size() << " in the lobby";
                if (c.seen > 0) {
                    EXPECT_GE(c.smallest, least) << where;
                }
                lineFull = lineFull || static_cast<int>(queue->customersQueue.size()) >= queue->queueCapacity;
                lobbyFull = lobbyFull || lobby->IsLobbyFull();
            }
            EXPECT_TRUE(!k.fills || (lineFull && lobbyFull))
                << where << ": the line or the lobby never filled";
        }
    }
}

}  // namespace
