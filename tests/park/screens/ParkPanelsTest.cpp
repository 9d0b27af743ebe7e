#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "park/screens/LocationsMenu.h"
#include "park/screens/LocationsMenuElement.h"
#include "park/screens/OrnamentMenuElement.h"
#include "park/screens/OrnamentsMenu.h"
#include "park/screens/Rate.h"
#include "park/screens/SettingsMenu.h"
#include "park/screens/TopBar.h"
#include "park/screens/UpgradeButtons.h"
#include "park/screens/UpgradeMenu.h"
#include "park/sim/BoostButtons.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "park/sim/RoundBoosterManager.h"
#include "park/sim/SpeedBooster.h"
#include "park/sim/SpeedController.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/race/RaceSceneTest.h"

namespace {

// The park scene as the player gets it, driven by clicks through the input layer.
class ParkPanels : public RaceSceneTest {
  protected:
    engine::storage_test::TempFolder folder;
    GameManager* manager = nullptr;

    void SetUp() override {
        RaceSceneTest::SetUp();
        engine::DataFolder::SetPersistentDataPath(folder.Path());
        engine::SceneManager::LoadSceneNow(engine::SceneManager::BuildIndexOf("Preloader"));
        RunUntilActive("GameScene");
        RunFrames(2);
        manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        engine::DataFolder::SetPersistentDataPath({});
        RaceSceneTest::TearDown();
    }
    static bool Active(const char* name) {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene && scene->name() == name;
    }
    void RunUntilActive(const char* name) {
        for (int i = 0; i < 600 && !Active(name); ++i)
            RunFrames(1);
        ASSERT_TRUE(Active(name)) << "never reached " << name;
    }
    // A click where the player would put the finger; false when something else is on top.
    bool Tap(engine::Button* button) {
        auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) return false;
        const engine::Vector2 centre = rect->ScreenRect().center();
        if (engine::EventSystem::ButtonAt(centre) != button) return false;
        input.Click(centre);
        RunFrames(2);
        return true;
    }
    static std::string ChildText(engine::Button* button, size_t child) {
        auto* text =
            button->transform().Children().at(child)->gameObject()->GetComponentInChildren<engine::Text>(
                true);
        return text ? text->text : "";
    }
    static bool LooksDisabled(engine::Button* button) {
        auto* group = button->GetComponent<engine::CanvasGroup>();
        return !button->interactable && group && group->alpha < 1.0f;
    }
    void Earn(uint64_t coins) { manager->AddSoftCurrency(coins, manager->currentLocationNumber()); }
};

TEST_F(ParkPanels, TheUpgradePanelAndTheCastleMenuBuyWithTheMouse) {
    auto* panel = engine::FindObjectOfType<UpgradeButtons>();
    ASSERT_NE(panel, nullptr);
    // The ticket's first level at the price the data gives it (plain digits below a thousand).
    const uint64_t price = manager->NextLevelPrice(ParkUpgrade::Ticket).value_or(0);
    ASSERT_GT(price, 1u);
    EXPECT_EQ(ChildText(panel->upgradeTicketBtn, 0), "Level 1");
    EXPECT_EQ(ChildText(panel->upgradeTicketBtn, 1), std::to_string(price));
    EXPECT_TRUE(LooksDisabled(panel->upgradeTicketBtn));
    EXPECT_FALSE(Tap(panel->upgradeTicketBtn) && manager->CurrentLocation().ticketLevel != 1);

    Earn(price - 1);  // one coin short
    EXPECT_TRUE(LooksDisabled(panel->upgradeTicketBtn));
    Earn(1);  // exactly the price
    EXPECT_TRUE(panel->upgradeTicketBtn->interactable);
    EXPECT_FALSE(panel->ticketAdObject->activeSelf());
    ASSERT_TRUE(Tap(panel->upgradeTicketBtn));
    EXPECT_EQ(manager->CurrentLocation().ticketLevel, 2);
    EXPECT_EQ(manager->softCurrency(), 0u);
    EXPECT_EQ(ChildText(panel->upgradeTicketBtn, 0), "Level 2");

    auto* castle = engine::FindObjectOfType<UpgradeMenu>();
    ASSERT_NE(castle, nullptr);
    ASSERT_TRUE(Tap(panel->castleBtn));
    ASSERT_TRUE(castle->IsOpen());
    EXPECT_EQ(castle->lobbyLevel->text, "1/15");
    Earn(100000);
    ASSERT_TRUE(Tap(castle->uLobbyCapacityBtn));
    EXPECT_EQ(manager->CurrentLocation().lobbyCapacityLevel, 2);
    EXPECT_EQ(castle->lobbyLevel->text, "2/15");
    ASSERT_TRUE(Tap(castle->closeBtn));
    EXPECT_FALSE(castle->IsOpen());
}

TEST_F(ParkPanels, TheLocationsMenuShowsLockedEntriesAndIncomePerSecond) {
    auto* panel = engine::FindObjectOfType<UpgradeButtons>();
    ASSERT_TRUE(Tap(panel->locationsBtn));
    auto* menu = engine::FindObjectOfType<LocationsMenu>();
    ASSERT_TRUE(menu->IsOpen());
    std::vector<LocationsMenuElement*> entries = engine::FindObjectsOfType<LocationsMenuElement>();
    ASSERT_EQ(entries.size(), 3u);
    for (LocationsMenuElement* entry : entries) {
        if (entry->number == 0) {
            // Ticket 5 × 2 riders × multiplier 1 over 4 s between batches: 2.5, the half to even.
            EXPECT_EQ(entry->infoTxt->text, "2/sec");
            EXPECT_FALSE(entry->button->interactable);
        } else {
            EXPECT_TRUE(entry->buttonlockedPanel->activeSelf());
            EXPECT_EQ(entry->levelTxt->text, "Level " + std::to_string(entry->unlocksAtLevel));
            EXPECT_TRUE(LooksDisabled(entry->button));
        }
    }
    EXPECT_EQ(manager->progress().locationProgressList.size(), 1u);
}

TEST_F(ParkPanels, LeavingTheParkRestoresTimeScaleOne) {
    auto* speed = engine::FindObjectOfType<SpeedController>();
    ASSERT_NE(speed, nullptr);
    ASSERT_TRUE(Tap(speed->boostBtn));
    EXPECT_GT(engine::Time::TimeScale(), 1.0f);
    auto* offers = RoundBoosterManager::Instance();
    ASSERT_NE(offers, nullptr);
    offers->ShowBooster();  // the speed booster comes first
    offers->OnVideoWatched();
    EXPECT_TRUE(offers->GetBoosterByIndex(0)->IsActivated());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.0f);

    auto* panel = engine::FindObjectOfType<UpgradeButtons>();
    ASSERT_TRUE(Tap(panel->slideAquaBtn));
    RunUntilActive("Main");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    RunUntil(GameState::Start);
    RunSeconds(5.0);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(BoostButtons::speedBoosterActive);
}

TEST_F(ParkPanels, SettingsSwitchesAndTheRatingPromptAnswerTheMouse) {
    auto* top = engine::FindObjectOfType<TopBar>();
    ASSERT_TRUE(Tap(top->settingsBtn));
    auto* settings = engine::FindObjectOfType<SettingsMenu>();
    ASSERT_TRUE(settings->IsOpen());
    ASSERT_TRUE(Tap(settings->soundBtn));
    EXPECT_FALSE(GameManager::CurrentPlayerData().sfxOn);
    EXPECT_EQ(ChildText(settings->soundBtn, 0), "OFF");
    ASSERT_TRUE(Tap(settings->closeBtn));
    EXPECT_FALSE(settings->IsOpen());

    // At player level 1 a closed new-slide pop-up never brings the prompt; from level 2 it does, 5 s later.
    auto* rate = engine::FindObjectOfType<Rate>();
    EventManager::TriggerEvent(EventKind::NEW_SLIDE_CLOSE);
    RunSeconds(6.0);
    EXPECT_FALSE(rate->IsOpen());
    engine::PlayerPrefs::SetInt(GameManager::kLevelKey, 2);
    manager->LoadProgress();
    EventManager::TriggerEvent(EventKind::NEW_SLIDE_CLOSE);
    RunSeconds(4.9);
    EXPECT_FALSE(rate->IsOpen());
    RunSeconds(0.2);
    ASSERT_TRUE(rate->IsOpen());
    ASSERT_TRUE(Tap(rate->neverBtn));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Rate::kRatedKey), 1);
    RunSeconds(130.0);
    EventManager::TriggerEvent(EventKind::NEW_SLIDE_CLOSE);
    RunSeconds(6.0);
    EXPECT_FALSE(rate->IsOpen());
}

TEST_F(ParkPanels, DecorationsAboveThePlayerLevelShowTheirLockInsteadOfAPrice) {
    ASSERT_TRUE(Tap(engine::FindObjectOfType<UpgradeButtons>()->ornamentBtn));
    auto* menu = engine::FindObjectOfType<OrnamentsMenu>();
    ASSERT_TRUE(menu->IsOpen());
    ASSERT_FALSE(menu->ornamentMenuElements.empty());
    OrnamentMenuElement* first = menu->ornamentMenuElements.front();
    const auto* next = LocationSettings::OrnamentRow(*first->ornament, 1);
    ASSERT_NE(next, nullptr);
    ASSERT_GT(next->unlocksAtLevel, GameManager::CurrentPlayLv());
    EXPECT_TRUE(first->lockedOverlay->activeSelf());
    EXPECT_EQ(first->lockedTxt->text, "Level " + std::to_string(next->unlocksAtLevel));
    EXPECT_FALSE(first->priceTxt->gameObject()->activeSelf());
    EXPECT_TRUE(LooksDisabled(first->button));
    EXPECT_EQ(first->pips.size(), first->ornament->levels.size() - 1);

    engine::PlayerPrefs::SetInt(GameManager::kLevelKey, next->unlocksAtLevel);
    manager->LoadProgress();
    EventManager::TriggerEvent(EventKind::LEVEL_UP);
    EXPECT_FALSE(first->lockedOverlay->activeSelf());
    EXPECT_TRUE(first->priceTxt->gameObject()->activeSelf());
    // Not enough coins: the badge says a video pays for it.
    EXPECT_TRUE(first->adImage->activeSelf());
    EXPECT_TRUE(first->button->interactable);
}

}  // namespace
