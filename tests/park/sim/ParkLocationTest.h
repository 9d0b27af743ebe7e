/*
 * Builds a small working park in code for the tests that derive from its fixture. Open first
 * creates the managers, then lets the test change the saved record, and last builds the yard,
 * line, slides, pool and ornament around that record. The object pointers are null until Open has
 * run, so a test calls it before anything else here. After that the test changes the record
 * through Here and moves time on with RunUntil.
 */
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/DataReader.h"
#include "park/sim/Customer.h"
#include "park/sim/CustomerPrefab.h"
#include "park/sim/CustomerSpawner.h"
#include "park/sim/CustomersObjectPool.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "park/sim/Lobby.h"
#include "park/sim/LocationGround.h"
#include "park/sim/OrnamentsManager.h"
#include "park/sim/Queue.h"
#include "park/sim/Slide.h"
#include "tests/TestWorld.h"
#include "tests/engine/storage/TempFolder.h"

// A small park location built in code: a 20 x 20 yard, a line, a lobby, one
// pack of three short slides (and a second pack), a pool of visitors and one
// ornament with four pieces. Arrivals come only when a test asks for them.
class ParkLocationTest : public TestWorld {
  protected:
    // A new fixture object is made for each test, so no test finds the save of another.
    engine::storage_test::TempFolder folder;
    GameManager* manager = nullptr;
    CustomerSpawner* spawner = nullptr;
    Queue* queue = nullptr;
    Lobby* lobby = nullptr;
    CustomersObjectPool* pool = nullptr;
    OrnamentsManager* ornaments = nullptr;
    std::vector<engine::GameObject*> palms;
    // Read while Open builds the scene, so a test that wants another place sets it, or exitPoint,
    // before calling Open.
    engine::Vector3 entrance{2.0f, 0.0f, -2.0f};
    engine::Vector3 exitPoint{-6.0f, 0.0f, 6.0f};

    static LocationSettings Settings() {
        LocationSettings s;
        s.multiplier = 3;
        s.queueInitialCapacity = 4;
        s.queueCapacityIncrement = 1;
        s.queueMaxLevel = 30;
        s.lobbyInitialCapacity = 2;
        s.lobbyCapacityIncrement = 1;
        s.lobbyMaxLevel = 30;
        // No arrivals of their own: tests call SpawnCustomer.
        s.customerFrequencyInitial = 10000.0f;
        s.speedLevels = {{1, 0, 4.0f}, {2, 0, 2.0f}};
        // The second ticket value fits in an int32, but times the multiplier of 3 it is
        // 6000000000, which no longer fits in 32 bits.
        s.ticketLevels = {{1, 0, 5}, {2, 0, 2000000000}};
        s.slidesLevels = {
            {1, 0, 0, {1, 0, 0}}, {2, 0, 0, {2, 1, 0}}, {3, 0, 1, {1, 1, 1}}, {4, 0, 0, {5, 0, 0}}};
        // The four rows stand for the four palms that Open makes; keep the two counts equal.
        s.ornaments = {
            {"Palms", "Palm", "", "", {{0, 0, 0, ""}, {1, 0, 0, ""}, {2, 0, 0, ""}, {3, 0, 0, ""}}}};
        return s;
    }

    void SetUp() override {
        TestWorld::SetUp();
        // Set before Open creates the managers, so what they load and save stays in the temporary
        // folder.
        engine::DataFolder::SetPersistentDataPath(folder.Path());
    }
    void TearDown() override {
        // The path is shared by the whole process, so it is put back before the folder is deleted
        // with the fixture.
        engine::DataFolder::SetPersistentDataPath({});
        TestWorld::TearDown();
    }

    // The manager gives out a read-only view; the cast lets a test edit the live record itself. It
    // needs the manager, so use it inside `prepare` or after Open.
    LocationData& Here() { return const_cast<LocationData&>(manager->CurrentLocation()); }

    // Builds the location; `prepare` may change the record before the components start.
    template <class Prepare>
    void Open(Prepare prepare) {
        {
            // Inside the batch the settings are filled in before the managers become active. The
            // scope closes ahead of `prepare`, so by then the manager has a current location to
            // change.
            engine::ActivationBatch batch;
            engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
            manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
            manager->globalSettings.levels = {{0, 100, 1000}, {1, 200, 1000}};
            manager->globalSettings.locations = {{0, 0}};
            manager->locationSettings = {Settings()};
        }
        prepare();
        // The parts below point at one another, so they are held back until all the links between
        // them are set.
        engine::ActivationBatch batch;
        engine::GameObject* root = engine::GameObject::Create("Location0");
        auto* ground = root->AddComponent<LocationGround>();
        ground->floor = {{-10.0f, -10.0f, 10.0f, 10.0f, 0.0f}};
        spawner = root->AddComponent<CustomerSpawner>();
        // Points into the manager's own settings, so the spawner sees later edits that a test
        // makes there.
        spawner->locationSettings = &manager->locationSettings[0];
        queue = root->AddComponent<Queue>();
        lobby = root->AddComponent<Lobby>();
        spawner->lobby = lobby;
        queue->lobby = lobby;
        queue->lobbyEntrance = &Marker(root, entrance)->transform();
        queue->spawnPoint = &Marker(root, {-6.0f, 0.0f, -8.0f})->transform();
        for (int k = 0; k < 2; ++k) {
            engine::GameObject* pack = engine::GameObject::Create("Pack", root);
            for (int j = 0; j < 3; ++j) {
                engine::GameObject* object = engine::GameObject::Create("Slide", pack);
                auto* slide = object->AddComponent<LAGOONA::Slide>();
                // Gives x = -3, 0 and 3. The second pack stands in the same places as the first.
                const float x = -3.0f + 3.0f * j;
                slide->customerEntrancePath = LAGOONA::Slide::PathThrough({{x, 0.0f, 1.0f}, {x, 3.0f, 2.0f}});
                slide->customerSlidePath =
                    LAGOONA::Slide::PathThrough({{x, 3.0f, 3.0f}, {x, 2.0f, 5.0f}, {x, 0.5f, 7.0f}});
                slide->customerSwimPath = LAGOONA::Slide::PathThrough({{x, 0.34f, 7.5f}, {x, 0.0f, 8.5f}});
                slide->customerExit = exitPoint;
                // Slides and packs both start switched off, so which of them appear is left to the
                // code under test.
                object->SetActive(false);
            }
            pack->SetActive(false);
            spawner->slidesByLevel.push_back(pack);
        }
        engine::GameObject* poolObject = engine::GameObject::Create("Pool", root);
        pool = poolObject->AddComponent<CustomersObjectPool>();
        // Taken from the park's own data file, so test visitors move with the same agent values as
        // those described there.
        const auto agent = CustomerPrefab::Agent::Read(
            engine::DataReader::Open("ui/ParkLocation.json").Object("visitorAgent"));
        pool->customerTemplates = {CustomerPrefab::Visitor(0, agent, poolObject),
                                   CustomerPrefab::Visitor(1, agent, poolObject)};
        pool->coinTemplate = CustomerPrefab::CoinLabel(poolObject);
        pool->splashTemplate = CustomerPrefab::Splash(poolObject);
        queue->objectPool = pool;
        ornaments = root->AddComponent<OrnamentsManager>();
        // The palms stand at x = -8, -7, -6 and -5 near the back of the yard, hidden at first,
        // each with one child object.
        for (int i = 0; i < 4; ++i) {
            engine::GameObject* palm = Marker(root, {-8.0f + i, 0.0f, 9.0f});
            engine::GameObject::Create("Leaf", palm);
            palm->SetActive(false);
            palms.push_back(palm);
        }
        ornaments->palmsAndPlants = palms;
        ornaments->effect = CustomerPrefab::RevealEffect(root);
    }
    void Open() {
        Open([] {});
    }

    // `at` is relative to the parent, not to the world.
    static engine::GameObject* Marker(engine::GameObject* parent, const engine::Vector3& at) {
        engine::GameObject* object = engine::GameObject::Create("Marker", parent);
        object->transform().localPosition = at;
        return object;
    }

    // Lists the visitors on slides at this moment, in the pool's order; call it again after
    // running frames.
    std::vector<Customer*> Riders() const {
        std::vector<Customer*> out;
        for (Customer* c : pool->HandedOut())
            if (c->sliding) out.push_back(c);
        return out;
    }

    // Tests the condition before each frame and once more after the last, at 60 frames to the
    // second: 2.0 seconds allow 120 frames and 121 checks. If the condition already holds, no
    // frame runs. The result tells whether it was met in time.
    template <class Predicate>
    bool RunUntil(Predicate done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            RunFrames(1);
        }
        return done();
    }
};
