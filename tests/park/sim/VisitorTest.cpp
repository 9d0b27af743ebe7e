#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/fx/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "park/sim/BoostButtons.h"
#include "park/sim/CoinLabel.h"
#include "park/sim/SceneTapListerner.h"
#include "tests/park/sim/ParkLocationTest.h"

namespace {

using engine::Vector3;

class ParkVisitors : public ParkLocationTest {
  protected:
    // Visitors straight from the pool into the lobby, as a bus brings them.
    void FillLobby(int count) {
        std::vector<Customer*> arrivals;
        for (int i = 0; i < count; ++i) {
            arrivals.push_back(pool->GetCustomer());
            arrivals.back()->ActivateAgent(false);
        }
        lobby->PutCustomersFromBus(arrivals);
    }
};

TEST_F(ParkVisitors, AVisitorQueuesWaitsRidesPaysAndWalksOut) {
    Open();
    RunFrames(2);
    queue->SpawnCustomer();
    ASSERT_EQ(queue->customersQueue.size(), 1u);
    Customer* visitor = queue->customersQueue.front();
    EXPECT_EQ(pool->CurSpawnCount(), 1);
    EXPECT_TRUE(visitor->nmAgent->isOnNavMesh());

    // It walks from the spawn point to the lobby entrance and goes in, hidden.
    ASSERT_TRUE(RunUntil([&] { return queue->customersQueue.empty(); }, 20.0));
    EXPECT_LT(Vector3::Distance(visitor->transform().position(), entrance), 1.01f);
    EXPECT_FALSE(visitor->nmAgent->enabled());
    ASSERT_TRUE(RunUntil([&] { return !visitor->gameObject()->activeSelf(); }, 1.1));
    EXPECT_EQ(lobby->customersInLobby.size(), 1u);

    // The next batch takes it down slide 0; it lands, pays 5 x 3 and gains experience.
    ASSERT_TRUE(RunUntil([&] { return visitor->sliding; }, 4.1));
    EXPECT_TRUE(lobby->customersInLobby.empty());
    EXPECT_EQ(Here().softCurrency, 0u);
    ASSERT_TRUE(RunUntil([&] { return Here().softCurrency > 0; }, 10.0));
    EXPECT_EQ(Here().softCurrency, 15u);
    EXPECT_FLOAT_EQ(GameManager::CurrentPlayExp(), 1.0f);
    EXPECT_EQ(CustomerSpawner::ServedCustomers(), 1);

    // Its landing called the next visitor in; the rider swims out and walks to the exit.
    EXPECT_EQ(queue->customersQueue.size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return visitor->walkingToFinish; }, 5.0));
    EXPECT_TRUE(visitor->nmAgent->enabled());
    ASSERT_TRUE(RunUntil([&] { return !visitor->walkingToFinish; }, 20.0));
    EXPECT_FALSE(visitor->gameObject()->activeSelf());
    EXPECT_FALSE(visitor->nmAgent->enabled());
    EXPECT_EQ(pool->CurSpawnCount(), 1);  // only the newcomer is out
}

TEST_F(ParkVisitors, TheLineStandsStraightBackThenSideways) {
    Open();
    RunFrames(1);
    const Vector3 e = entrance;
    const Vector3 expected[] = {e,
                                e + Vector3(0, 0, -1),
                                e + Vector3(0, 0, -2),
                                e + Vector3(0, 0, -3),
                                e + Vector3(0, 0, -4),
                                e + Vector3(-1, 0, -4),
                                e + Vector3(-2, 0, -4)};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(Vector3::Distance(queue->PlaceInLine(i), expected[i]), 1e-5f);
    }
}

TEST_F(ParkVisitors, LineAndLobbyCapacitiesAndTheOverflowIntoTheLobby) {
    struct Case {
        int queueLevel;  // capacity 4 + level
        bool lobbyFillsAtOnce;
    };
    for (Case c : {Case{16, false}, Case{20, true}}) {
        SCOPED_TRACE(c.queueLevel);
        ResetAll();
        Open([&] {
            Here().queueCapacityLevel = c.queueLevel;
            Here().lobbyCapacityLevel = 3;  // capacity 5
            Here().slidesLevel = 1;
        });
        RunFrames(1);
        EXPECT_EQ(queue->queueCapacity, 4 + c.queueLevel);
        EXPECT_EQ(lobby->lobbyCapacity, 5);
        // Nobody has reached the entrance yet: the line fills to capacity; later arrivals are
        // refused below 24 and go straight into the lobby from 24 on.
        for (int i = 0; i < queue->queueCapacity + 3; ++i)
            queue->SpawnCustomer();
        EXPECT_EQ(static_cast<int>(queue->customersQueue.size()), queue->queueCapacity);
        EXPECT_EQ(lobby->customersInLobby.size(), c.lobbyFillsAtOnce ? 3u : 0u);
        // Due arrivals: one a frame (the spawn timer is never reset) until the lobby is full.
        queue->customerFrequency = 0.0f;
        RunFrames(1);
        EXPECT_EQ(lobby->customersInLobby.size(), c.lobbyFillsAtOnce ? 4u : 0u);
        RunFrames(5);
        EXPECT_EQ(lobby->customersInLobby.size(), c.lobbyFillsAtOnce ? 5u : 0u);
        EXPECT_EQ(static_cast<int>(queue->customersQueue.size()), queue->queueCapacity);
        EXPECT_EQ(pool->CurSpawnCount(),
                  queue->queueCapacity + static_cast<int>(lobby->customersInLobby.size()));
    }
}

// A castle upgrade bought in the park changes its own figure at once, by its own increment, and no
// other: the lobby by 3 a level, the line by 2, the arrivals 0.5 s sooner.
TEST_F(ParkVisitors, EachCastleUpgradeChangesItsOwnFigureAtOnce) {
    struct Figures {
        int lobby, line;
        float arrivals;
    };
    const struct {
        const char* upgrade;
        void (*buy)(GameManager&);
        Figures after;
    } cases[] = {
        {"lobby",
         [](GameManager& m) { m.UpgradeLobbyCapacity(true); },
         {2 + 3 * 2, 4 + 2 * 1, 10.0f - 0.5f * 1}},
        {"line",
         [](GameManager& m) { m.UpgradeQueueCapacity(true); },
         {2 + 3 * 1, 4 + 2 * 2, 10.0f - 0.5f * 1}},
        {"arrivals",
         [](GameManager& m) { m.UpgradeQueueFrequency(true); },
         {2 + 3 * 1, 4 + 2 * 1, 10.0f - 0.5f * 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.upgrade);
        ResetAll();
        Open([&] {
            LocationSettings& s = manager->locationSettings[0];
            s.lobbyCapacityIncrement = 3;
            s.queueCapacityIncrement = 2;
            s.customerFrequencyInitial = 10.0f;
            s.customerFrequencyDecrement = 0.5f;
        });
        RunFrames(1);
        EXPECT_EQ(lobby->lobbyCapacity, 2 + 3);
        EXPECT_EQ(queue->queueCapacity, 4 + 2);
        EXPECT_FLOAT_EQ(queue->customerFrequency, 9.5f);
        c.buy(*manager);
        RunFrames(1);
        EXPECT_EQ(lobby->lobbyCapacity, c.after.lobby);
        EXPECT_EQ(queue->queueCapacity, c.after.line);
        EXPECT_FLOAT_EQ(queue->customerFrequency, c.after.arrivals);
    }
}

// A visitor bus brings 25 visitors straight into the lobby, whatever its capacity, and 25 more into
// the line.
TEST_F(ParkVisitors, AVisitorBusBringsTwentyFiveToTheLobbyAndTwentyFiveToTheLine) {
    Open();
    RunFrames(1);
    queue->SpawnCustomer();
    EventManager::TriggerEvent(EventKind::CUSTOMER_BUS_ARRIVED);
    EXPECT_EQ(lobby->customersInLobby.size(), 25u);
    EXPECT_EQ(queue->customersQueue.size(), 1u + 25u);
    EXPECT_EQ(pool->CurSpawnCount(), 1 + 50);
}

TEST_F(ParkVisitors, AFullLobbyKeepsTheLineWaitingAndAWalkerInIsSkipped) {
    Open([&] { Here().lobbyCapacityLevel = 0; });  // capacity 2
    RunFrames(1);
    for (int i = 0; i < 3; ++i)
        queue->SpawnCustomer();
    ASSERT_TRUE(RunUntil([&] { return lobby->customersInLobby.size() == 2; }, 20.0));
    RunSeconds(3.0);
    EXPECT_EQ(queue->customersQueue.size(), 1u);
    EXPECT_EQ(lobby->customersInLobby.size(), 2u);
    // One still walking in goes to the back and the batch takes the next one.
    Customer* first = lobby->customersInLobby[0];
    Customer* second = lobby->customersInLobby[1];
    first->gameObject()->SetActive(true);
    EXPECT_EQ(lobby->GetCustomerOutOfLobby(), nullptr);
    EXPECT_EQ(lobby->customersInLobby[0], second);
    EXPECT_EQ(lobby->GetCustomerOutOfLobby(), second);
    EXPECT_EQ(lobby->customersInLobby.size(), 1u);
}

TEST_F(ParkVisitors, BatchesStaggerRidersAndSpreadThemOverTheBuiltSlides) {
    struct Case {
        int speedLevel;  // period 4 s or 2 s
        int slidesLevel;
        int riders;
        float stagger;
    };
    // 5 riders in 2 s: 2 < 2.5, so 0.3 s apart; with 4 s, 0.5 s apart.
    for (Case c : {Case{1, 4, 5, 0.5f}, Case{2, 4, 5, 0.3f}, Case{1, 2, 3, 0.5f}}) {
        SCOPED_TRACE(c.speedLevel * 10 + c.slidesLevel);
        ResetAll();
        Open([&] {
            Here().slidingPeriodLevel = c.speedLevel;
            Here().slidesLevel = c.slidesLevel;
            Here().lobbyCapacityLevel = 10;
        });
        RunFrames(1);
        FillLobby(6);
        spawner->SendCustomersDownTheSlide();
        EXPECT_EQ(Riders().size(), c.slidesLevel == 2 ? 2u : 1u);  // the first of each slide leaves at once
        // The n-th rider of a slide leaves n staggers after the first.
        const int lastIndex = c.slidesLevel == 2 ? 1 : c.riders - 1;
        const int frameOfLast = static_cast<int>(std::ceil(lastIndex * c.stagger * 60.0f));
        std::vector<int> seen;
        for (int frame = 0; frame <= frameOfLast + 1; ++frame) {
            RunFrames(1);
            seen.push_back(static_cast<int>(Riders().size()));
        }
        EXPECT_EQ(seen.back(), c.riders);
        EXPECT_LT(seen[static_cast<size_t>(frameOfLast - 3)], c.riders);
        EXPECT_EQ(lobby->customersInLobby.size(), static_cast<size_t>(6 - c.riders));
        if (c.slidesLevel == 2) {
            int onMiddle = 0;
            for (Customer* rider : Riders())
                if (std::abs(rider->transform().position().x) < 0.5f) ++onMiddle;
            EXPECT_EQ(onMiddle, 1);
        }
    }
}

TEST_F(ParkVisitors, TicketsPayIncomeTimesLocationAndCashMultipliersIn64Bits) {
    struct Case {
        int ticketLevel;
        int64_t cash;
        uint64_t paid;
        const char* label;
    };
    for (Case c : {Case{1, 1, 15, "+15"}, Case{1, 2, 30, "+30"}, Case{2, 2, 12000000000ull, "+12.00 B"}}) {
        SCOPED_TRACE(c.label);
        ResetAll();
        Open([&] { Here().ticketLevel = c.ticketLevel; });
        BoostButtons::cashMultiplier = c.cash;
        RunFrames(1);
        FillLobby(1);
        spawner->SendCustomersDownTheSlide();
        ASSERT_TRUE(RunUntil([&] { return Here().softCurrency > 0; }, 10.0));
        EXPECT_EQ(Here().softCurrency, c.paid);
        const CoinLabel* label = nullptr;
        for (CoinLabel* l : engine::FindObjectsOfType<CoinLabel>())
            if (l->IsPlaying()) label = l;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text->text, c.label);
        // The label rises, fades and goes back to the pool with its splash.
        RunSeconds(2.1);
        EXPECT_FALSE(label->gameObject()->activeSelf());
    }
}

TEST_F(ParkVisitors, ANewSlidePackSendsItsRidersHomeUnpaidAndAnnouncesNewSlides) {
    Open([&] { Here().slidesLevel = 2; });
    RunFrames(1);
    EXPECT_TRUE(spawner->slidesByLevel[0]->activeSelf());
    EXPECT_FALSE(spawner->slidesByLevel[1]->activeSelf());
    FillLobby(3);
    spawner->SendCustomersDownTheSlide();
    RunFrames(40);
    ASSERT_EQ(Riders().size(), 3u);  // two on slide 0, half a second apart, one on slide 1
    const int out = pool->CurSpawnCount();

    manager->UpgradeSlides(true);  // level 3: the second pack
    EXPECT_FALSE(spawner->slidesByLevel[0]->activeSelf());
    EXPECT_TRUE(spawner->slidesByLevel[1]->activeSelf());
    EXPECT_EQ(spawner->customersPerSlide.size(), 3u);
    EXPECT_TRUE(Riders().empty());
    EXPECT_EQ(pool->CurSpawnCount(), out - 3);
    RunSeconds(5.0);
    EXPECT_EQ(Here().softCurrency, 0u);
    // Every slide of the new pack waits for the pop-up to close to play its reveal.
    for (int j = 0; j < 3; ++j)
        EXPECT_TRUE(spawner->slidesByLevel[1]
                        ->transform()
                        .GetChild(j)
                        ->gameObject()
                        ->GetComponent<LAGOONA::Slide>()
                        ->showEffect);
    EventManager::TriggerEvent(EventKind::NEW_SLIDE_CLOSE);
    EXPECT_FALSE(spawner->slidesByLevel[1]
                     ->transform()
                     .GetChild(0)
                     ->gameObject()
                     ->GetComponent<LAGOONA::Slide>()
                     ->showEffect);
}

TEST_F(ParkVisitors, AnOrnamentShowsItsFirstPiecesAndRevealsNewOnesWhenTheMenuCloses) {
    Open([&] { Here().ornamentLevels["Palm"] = 2; });
    RunFrames(1);
    EXPECT_TRUE(palms[0]->activeSelf());
    EXPECT_TRUE(palms[1]->activeSelf());
    EXPECT_FALSE(palms[2]->activeSelf());
    EXPECT_FALSE(palms[3]->activeSelf());

    // Two levels bought while the menu is open appear together when it closes, with an effect each
    // at the piece and its child, gone two seconds later.
    manager->UpgradeOrnament("Palm", true);
    manager->UpgradeOrnament("Palm", true);
    EXPECT_FALSE(palms[2]->activeSelf());
    EventManager::TriggerEvent(EventKind::CLOSE_ORNAMENT_MENU);
    RunFrames(1);
    EXPECT_TRUE(palms[2]->activeSelf());
    EXPECT_TRUE(palms[3]->activeSelf());
    auto effects = [&] {
        int n = 0;
        for (engine::Transform* child : ornaments->transform().Children())
            if (child->gameObject()->name == "RevealEffect" && child->gameObject()->activeSelf()) ++n;
        return n;
    };
    // Piece 2 was appended by both passes: 2 x (piece + child) + 1 x (piece + child).
    EXPECT_EQ(effects(), 6);
    RunSeconds(2.1);
    EXPECT_EQ(effects(), 0);
    EXPECT_TRUE(ornaments->unlockedObjects.empty());
}

}  // namespace

namespace {

class CastleTap : public ParkLocationTest {
  public:
    void Opened() { ++opened; }

  protected:
    engine::ScriptedInput input;
    int opened = 0;
};

TEST_F(CastleTap, AClickOnTheCastleOpensTheCastleMenuAndOneBesideItDoesNot) {
    Open();
    engine::Input::SetBackend(&input);
    engine::GameObject* castle = nullptr;
    {
        engine::ActivationBatch batch;
        auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->transform().localPosition = Vector3(0.0f, 20.0f, -20.0f);
        camera->transform().LookAt(Vector3::zero);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        castle = engine::GameObject::Create("Castle");
        auto* box = castle->AddComponent<engine::BoxCollider>();
        box->size = Vector3(4.0f, 4.0f, 4.0f);
        box->isTrigger = true;
        castle->AddComponent<Features::ScreenTap::SceneTapListerner>();
    }
    EventManager::StartListening<CastleTap>(EventKind::OPEN_CASTLE_MENU, this, &CastleTap::Opened);
    RunFrames(1);
    const Vector3 onCastle = engine::Camera::main()->WorldToScreenPoint(Vector3::zero);
    input.Click({onCastle.x, onCastle.y});
    RunFrames(3);
    EXPECT_EQ(opened, 1);
    input.Click({onCastle.x + 200.0f, onCastle.y});
    RunFrames(3);
    EXPECT_EQ(opened, 1);
    engine::Input::SetBackend(nullptr);
}

}  // namespace
