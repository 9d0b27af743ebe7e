/*
 * Drives the park scene with simulated clicks, touches and keys, then compares what the panels
 * show with what the game manager holds. A fixture test enters through the Preloader scene, waits
 * for GameScene and keeps the manager found there. Coins and levels are then prepared directly,
 * through the manager or the preferences, while the action under test usually goes through a tap.
 * Where a level was written behind the panels' back, the test reloads the progress and fires the
 * event that makes them look again. Window size, interface size, time scale and the booster flag
 * are global state, so a test that changes them must leave them as it found them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/UrlOpener.h"
#include "engine/core/World.h"
#include "engine/fx/Camera.h"
#include "engine/math/ColorVision.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "park/screens/ExitMenu.h"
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
#include "park/sim/NiceCurrencyFormat.h"
#include "park/sim/RoundBoosterManager.h"
#include "park/sim/ScreenTap.h"
#include "park/sim/SpeedBooster.h"
#include "park/sim/SpeedController.h"
#include "services/AdvertisementManager.h"
#include "services/PlayerOptions.h"
#include "services/ads/AdServices.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/race/RaceSceneTest.h"

namespace {

// The park scene as the player gets it, driven by clicks through the input layer.
class ParkPanels : public RaceSceneTest {
  protected:
    // A fresh folder for each test, as gtest builds a new fixture every time. It outlives
    // TearDown, which stops using its path before the member is destroyed.
    engine::storage_test::TempFolder folder;
    // Borrowed from GameManager::Instance at the end of SetUp, never owned. If it is null there,
    // the fatal assertion keeps the test body from running.
    GameManager* manager = nullptr;

    void SetUp() override {
        RaceSceneTest::SetUp();
        // Set before the first scene loads, so that saves read or written on the way into the park
        // use the test's own folder.
        engine::DataFolder::SetPersistentDataPath(folder.Path());
        engine::SceneManager::LoadSceneNow(engine::SceneManager::BuildIndexOf("Preloader"));
        RunUntilActive("GameScene");
        RunFrames(2);
        manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        // Tests that turn the window to landscape rely on this. TearDown also runs after a failed
        // ASSERT has left the test body early.
        engine::Screen::SetSize(540, 960);
        engine::DataFolder::SetPersistentDataPath({});
        RaceSceneTest::TearDown();
    }
    // With no active scene this is simply false, so it can be polled while scenes change.
    static bool Active(const char* name) {
        engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene && scene->name() == name;
    }
    // Steps one frame at a time, 600 at most, and stops at the first frame that has the scene
    // active. If it is active already, no frame runs.
    void RunUntilActive(const char* name) {
        for (int i = 0; i < 600 && !Active(name); ++i)
            RunFrames(1);
        // A fatal failure here returns from this helper alone, so the caller's next lines still
        // run.
        ASSERT_TRUE(Active(name)) << "never reached " << name;
    }
    // A click where the player would put the finger; false when something else is on top.
    bool Tap(engine::Button* button) {
        // A null button and a button without a RectTransform both end up as a null rect, and the
        // tap reports false instead of crashing.
        auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) return false;
        const engine::Vector2 centre = rect->ScreenRect().center();
        // The hit test runs before the click is sent: a button hidden under a pop-up, or one that
        // is not hit at its centre, gets no click at all. Callers therefore assert on the result,
        // or a blocked tap would look like a button that does nothing.
        if (engine::EventSystem::ButtonAt(centre) != button) return false;
        input.Click(centre);
        RunFrames(2);
        return true;
    }
    // Reads the label below the button's child at that position, so the order of the children
    // matters. On the ticket button child 0 carries the level and child 1 the price.
    static std::string ChildText(engine::Button* button, size_t child) {
        auto* text =
            button->transform().Children().at(child)->gameObject()->GetComponentInChildren<engine::Text>(
                true);
        // A child without a label gives an empty text, which then fails the comparison in the test
        // with a readable message.
        return text ? text->text : "";
    }
    // Both signs are needed: the button refuses clicks and its group is faded. A button with no
    // CanvasGroup, or one left at full alpha, does not count as looking disabled.
    static bool LooksDisabled(engine::Button* button) {
        auto* group = button->GetComponent<engine::CanvasGroup>();
        return !button->interactable && group && group->alpha < 1.0f;
    }
    // Credits the location being played. The panels must answer inside this call, since tests read
    // the buttons right after it without running a frame.
    void Earn(uint64_t coins) { manager->AddSoftCurrency(coins, manager->currentLocationNumber()); }
};

TEST_F(ParkPanels, TheUpgradePanelAndTheCastleMenuBuyWithTheMouse) {
    auto* panel = engine::FindObjectOfType<UpgradeButtons>();
    ASSERT_NE(panel, nullptr);
    // The ticket's first level at the price the data gives it (plain digits below a thousand).
    const uint64_t price = manager->NextLevelPrice(ParkUpgrade::Ticket).value_or(0);
    // A price of 0 would mean there is no next level, and a price of 1 would make the "one coin
    // short" step below earn nothing.
    ASSERT_GT(price, 1u);
    EXPECT_EQ(ChildText(panel->upgradeTicketBtn, 0), "Level 1");
    EXPECT_EQ(ChildText(panel->upgradeTicketBtn, 1), std::to_string(price));
    EXPECT_TRUE(LooksDisabled(panel->upgradeTicketBtn));
    // The tap may be refused or may land without effect; this fails just when it lands and the
    // level has moved.
    EXPECT_FALSE(Tap(panel->upgradeTicketBtn) && manager->CurrentLocation().ticketLevel != 1);

    Earn(price - 1);  // one coin short
    EXPECT_TRUE(LooksDisabled(panel->upgradeTicketBtn));
    Earn(1);  // exactly the price
    EXPECT_TRUE(panel->upgradeTicketBtn->interactable);
    // With the whole price in hand the ad object has to be hidden, so the tap below is a purchase
    // with coins.
    EXPECT_FALSE(panel->ticketAdObject->activeSelf());
    ASSERT_TRUE(Tap(panel->upgradeTicketBtn));
    EXPECT_EQ(manager->CurrentLocation().ticketLevel, 2);
    // Exactly the price was earned, so an empty purse shows that it was taken once and in full.
    EXPECT_EQ(manager->softCurrency(), 0u);
    EXPECT_EQ(ChildText(panel->upgradeTicketBtn, 0), "Level 2");

    auto* castle = engine::FindObjectOfType<UpgradeMenu>();
    ASSERT_NE(castle, nullptr);
    ASSERT_TRUE(Tap(panel->castleBtn));
    ASSERT_TRUE(castle->IsOpen());
    // The first number follows lobbyCapacityLevel: 1 now, 2 after the purchase below.
    EXPECT_EQ(castle->lobbyLevel->text, "1/15");
    // The ticket took every coin, so the castle upgrade needs new ones.
    Earn(100000);
    ASSERT_TRUE(Tap(castle->uLobbyCapacityBtn));
    EXPECT_EQ(manager->CurrentLocation().lobbyCapacityLevel, 2);
    EXPECT_EQ(castle->lobbyLevel->text, "2/15");
    ASSERT_TRUE(Tap(castle->closeBtn));
    EXPECT_FALSE(castle->IsOpen());
}

// The castle's plus sign wiggles while a castle upgrade can be bought at slides level 7 or more, and
// rests at its size otherwise.
TEST_F(ParkPanels, TheCastlesPlusSignWigglesOnlyWhileACastleUpgradeCanBeBought) {
    auto* castle = engine::FindObjectOfType<UpgradeMenu>();
    ASSERT_NE(castle->castlePlus, nullptr);
    // Watches 40 frames and remembers whether any of them was off size. A single look could fall
    // on the moment the moving sign passes through its resting scale.
    auto wiggles = [&] {
        bool moved = false;
        for (int i = 0; i < 40; ++i) {
            RunFrames(1);
            moved = moved || castle->castlePlus->transform().localScale != engine::Vector3::one;
        }
        return moved;
    };
    Earn(100000);
    // Coins alone are not enough: the upgrade is affordable here, but the slides are still below
    // level 7.
    EXPECT_FALSE(wiggles()) << "slides level 1";
    // Six upgrades from level 1 reach 7, the first level at which the sign may move.
    for (int i = 0; i < 6; ++i)
        manager->UpgradeSlides(true);
    ASSERT_EQ(manager->CurrentLocation().slidesLevel, 7);
    Earn(0);  // the coins change and the menu looks again
    EXPECT_TRUE(wiggles());
    // The explicit signed type matters: Earn takes an unsigned amount, where a negative number
    // would wrap into a huge gain. The sum is larger than the balance, which has to stop at 0.
    manager->AddSoftCurrency(int32_t{-1000000}, manager->currentLocationNumber());  // every coin spent
    ASSERT_EQ(manager->softCurrency(), 0u);
    EXPECT_FALSE(castle->uLobbyCapacityBtn->interactable);
    // The slides are still at level 7, so the missing coins are what brings the sign to rest.
    EXPECT_FALSE(wiggles());
}

// The settings pop-up carries the medium-rectangle ad: two seconds after it opens the ad takes the
// banner's place, from player level 4; closing it brings the banner back.
TEST_F(ParkPanels, TheSettingsPopupShowsTheMediumRectangleFromLevelFour) {
    AdvertisementManager* ads = AdvertisementManager::Instance();
    ASSERT_NE(ads, nullptr);
    // Loading takes a while, so this waits up to 3600 frames for both the loaded rectangle and a
    // visible banner. Without that start, the checks below could not tell a hidden ad from one not
    // loaded yet.
    for (int i = 0; i < 60 * 60 && !(ads->isMRecAdsLoaded() && ads->Services()->Display().IsBannerUp()); ++i)
        RunFrames(1);
    ASSERT_TRUE(ads->isMRecAdsLoaded());
    const ads::AdDisplay& display = ads->Services()->Display();
    auto* top = engine::FindObjectOfType<TopBar>();
    auto* settings = engine::FindObjectOfType<SettingsMenu>();
    // The level just below the limit and the limit itself, in one scene. Closing the pop-up brings
    // the banner back, so the second round starts like the first.
    for (int level : {3, 4}) {
        engine::PlayerPrefs::SetInt(GameManager::kLevelKey, level);
        manager->LoadProgress();
        ASSERT_TRUE(Tap(top->settingsBtn));
        // The banner goes as soon as the pop-up opens, at both levels, well before the rectangle
        // is due.
        EXPECT_FALSE(display.IsBannerUp());
        // 1.9 s and then 0.2 s more make 2.1 s, so the two looks fall on either side of the
        // two-second mark.
        RunSeconds(1.9);
        EXPECT_FALSE(display.IsMRecUp());
        RunSeconds(0.2);
        EXPECT_EQ(display.IsMRecUp(), level > 3) << "level " << level;
        ASSERT_TRUE(Tap(settings->closeBtn));
        EXPECT_FALSE(display.IsMRecUp());
        EXPECT_TRUE(display.IsBannerUp());
    }
}

// Every press shows the tap ring for a moment: a key as much as a click or a finger.
TEST_F(ParkPanels, AKeyAClickAndAFingerEachShowATapRing) {
    auto* taps = engine::FindObjectOfType<Features::ScreenTap::ScreenTap>();
    ASSERT_NE(taps, nullptr);
    const engine::Vector2 open(120.0f, 420.0f);
    const struct {
        const char* what;
        std::function<void()> press;
    } cases[] = {
        {"a key", [&] { input.KeyPress(engine::KeyCode::Space); }},
        {"a click", [&] { input.Click(open); }},
        {"a finger",
         [&] {
             // Just the press is pushed here; the release follows once the ring has been counted
             // and has faded.
             input.Push({engine::InputEvent::Kind::TouchDown, open, 5});
         }},
    };
    for (const auto& c : cases) {
        c.press();
        RunFrames(1);
        EXPECT_EQ(taps->VisibleCount(), 1) << c.what;
        // The extra 0.1 s puts the look safely past the end of the ring's time.
        RunSeconds(Features::ScreenTap::ScreenTap::kShowSeconds + 0.1);
        EXPECT_EQ(taps->VisibleCount(), 0) << c.what;
        // Lifts the finger of the last case. After the key and the click no finger is down, and
        // the next case's count of exactly 1 shows that this release adds no ring of its own.
        input.Push({engine::InputEvent::Kind::TouchUp, open, 5});
        RunFrames(1);
    }
}

// Past the experience table the bar fills towards the same 88 800 that levelling needs there, not
// towards a need it could never meet: half the way shows half a bar.
TEST_F(ParkPanels, PastTheExperienceTableTheBarFillsTowardsTheLevellingNeed) {
    engine::PlayerPrefs::SetInt(GameManager::kLevelKey, 130);
    // Half of 88 800, so the bar must stand at 0.5.
    engine::PlayerPrefs::SetFloat(GameManager::kExpKey, 44400.0f);
    manager->LoadProgress();
    auto* top = engine::FindObjectOfType<TopBar>();
    // The bar is read with no frame in between, so it has to be set while the event is handled.
    EventManager::TriggerEvent(EventKind::UPDATE_PLAYER_PROGRESS);
    EXPECT_EQ(GameManager::GetLevelUpExpNeed(), 88800);
    EXPECT_FLOAT_EQ(top->progressBar->value(), 0.5f);
}

// Of the three parks, number 0 is the one being played and shows its income; the other two are
// locked and show the level that opens them.
TEST_F(ParkPanels, TheLocationsMenuShowsLockedEntriesAndIncomePerSecond) {
    auto* panel = engine::FindObjectOfType<UpgradeButtons>();
    ASSERT_TRUE(Tap(panel->locationsBtn));
    auto* menu = engine::FindObjectOfType<LocationsMenu>();
    ASSERT_TRUE(menu->IsOpen());
    std::vector<LocationsMenuElement*> entries = engine::FindObjectsOfType<LocationsMenuElement>();
    ASSERT_EQ(entries.size(), 3u);
    for (LocationsMenuElement* entry : entries) {
        if (entry->number == 0) {
            // Ticket 5 × 2 riders × multiplier 1 over 4 s between batches, in whole coins.
            EXPECT_EQ(entry->infoTxt->text, "2/sec");
            // The player is already in this park, so there is nothing to press.
            EXPECT_FALSE(entry->button->interactable);
        } else {
            EXPECT_TRUE(entry->buttonlockedPanel->activeSelf());
            EXPECT_EQ(entry->levelTxt->text, "Level " + std::to_string(entry->unlocksAtLevel));
            EXPECT_TRUE(LooksDisabled(entry->button));
        }
    }
    // Showing the locked parks must not open them: the record still holds progress for a single
    // location.
    EXPECT_EQ(manager->progress().locationProgressList.size(), 1u);
}

// Coins a batch brings over the whole seconds between batches, in whole coins.
TEST(LocationIncome, IsTheBatchsCoinsOverTheWholeSecondsBetweenBatches) {
    // Both the seconds and the result are cut to whole numbers. In the fourth field 2.9 becomes 2,
    // so 7 × 3 × 1 = 21 gives 10 and not 10.5; 0.5 becomes 0 and must yield 0 instead of dividing
    // by zero.
    const struct {
        int32_t ticket, riders, multiplier;
        float speedFactor;
        uint64_t perSecond;
    } cases[] = {{5, 4, 3, 4.5f, 15},  // 60 over 4 whole seconds, not 13 over 4.5
                 {5, 2, 1, 4.0f, 2},  {7, 3, 1, 2.9f, 10}, {40, 6, 60, 12.0f, 1200},
                 {9, 2, 1, 0.5f, 0},  // under a second: no whole second to divide by
                 {9, 2, 1, 0.0f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(LocationsMenuElement::IncomePerSecond(c.ticket, c.riders, c.multiplier, c.speedFactor),
                  c.perSecond)
            << c.ticket << " x " << c.riders << " x " << c.multiplier << " / " << c.speedFactor;
}

// A tap on the speed-up runs the park at 1.75 times below speed level 20, 1.4 times from it and 3.5 times
// under the speed booster, for three seconds.
TEST_F(ParkPanels, TheTapSpeedUpFollowsTheSpeedLevel) {
    auto* speed = engine::FindObjectOfType<SpeedController>();
    ASSERT_NE(speed, nullptr);
    // Levels 19 and 20 stand on either side of the change. In the last row the booster's own 2.0
    // multiplies the tap's 1.75, which makes 3.5.
    const struct {
        int32_t speedLevel;
        bool booster;
        float scale;
    } cases[] = {
        {1, false, 1.75f}, {19, false, 1.75f}, {20, false, 1.4f}, {25, false, 1.4f}, {1, true, 3.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speedLevel);
        // Writes the level into the live record through the const reference. That reaches level 25
        // without buying the way there, and gets back to 1 for the last row, which upgrades could
        // not do.
        const_cast<LocationData&>(manager->CurrentLocation()).slidingPeriodLevel = c.speedLevel;
        BoostButtons::speedBoosterActive = c.booster;
        // Clicks the button directly, not with Tap, so the scale is read at the press itself
        // before any frame runs.
        speed->boostBtn->Click();
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.scale);
        // The wait grows with the scale: three seconds at 1.4 become 4.2 and at 3.5 become 10.5,
        // with 0.1 s on top.
        RunSeconds(SpeedController::kBoostSeconds * c.scale + 0.1);
        // When the tap runs out, the scale falls back to the booster's 2.0 if that is active, not
        // to 1.
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.booster ? 2.0f : 1.0f);
    }
    // The flag is static and outlives the scene, so left on it would speed up the tests that
    // follow.
    BoostButtons::speedBoosterActive = false;
}

// Leaves the park with two speed-ups under way, the tap's and the booster's, and checks that
// neither follows the player into the race.
TEST_F(ParkPanels, LeavingTheParkRestoresTimeScaleOne) {
    auto* speed = engine::FindObjectOfType<SpeedController>();
    ASSERT_NE(speed, nullptr);
    ASSERT_TRUE(Tap(speed->boostBtn));
    EXPECT_GT(engine::Time::TimeScale(), 1.0f);
    auto* offers = RoundBoosterManager::Instance();
    ASSERT_NE(offers, nullptr);
    offers->ShowBooster();  // the speed booster comes first
    // Reports the video as watched without playing one, which is what activates the offer on show.
    offers->OnVideoWatched();
    EXPECT_TRUE(offers->GetBoosterByIndex(0)->IsActivated());
    // The tap's three seconds are not over yet, still the scale is 2.0 and not 3.5: activating the
    // booster sets the scale anew.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 2.0f);

    auto* panel = engine::FindObjectOfType<UpgradeButtons>();
    ASSERT_TRUE(Tap(panel->slideAquaBtn));
    RunUntilActive("Main");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    RunUntil(GameState::Start);
    // Longer than the tap's three seconds, so a countdown left over from the park would show
    // itself in the race here.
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
    EXPECT_EQ(settings->soundState->text, "OFF") << "spelled out as well as coloured";
    ASSERT_TRUE(Tap(settings->closeBtn));
    EXPECT_FALSE(settings->IsOpen());

    // At player level 1 a closed new-slide pop-up never brings the prompt; from level 2 it does, 5 s later.
    auto* rate = engine::FindObjectOfType<Rate>();
    EventManager::TriggerEvent(EventKind::NEW_SLIDE_CLOSE);
    // One second past the prompt's delay, so a closed prompt means it is not coming, not that it
    // is late.
    RunSeconds(6.0);
    EXPECT_FALSE(rate->IsOpen());
    engine::PlayerPrefs::SetInt(GameManager::kLevelKey, 2);
    manager->LoadProgress();
    EventManager::TriggerEvent(EventKind::NEW_SLIDE_CLOSE);
    // 4.9 s and then 0.2 s more enclose the five-second delay from both sides.
    RunSeconds(4.9);
    EXPECT_FALSE(rate->IsOpen());
    RunSeconds(0.2);
    ASSERT_TRUE(rate->IsOpen());
    ASSERT_TRUE(Tap(rate->neverBtn));
    // The refusal is stored under the same key and with the same value as a rating given, and
    // either one ends the asking.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Rate::kRatedKey), 1);
    // After this long pause another closed pop-up still brings nothing, so the stored answer keeps
    // the prompt away and not the prompt shown a moment ago.
    RunSeconds(130.0);
    EventManager::TriggerEvent(EventKind::NEW_SLIDE_CLOSE);
    RunSeconds(6.0);
    EXPECT_FALSE(rate->IsOpen());
}

// "Rate now" opens the store page of the game with the desktop's opener, as the race's prompt does.
TEST_F(ParkPanels, RateNowOpensTheStorePage) {
    std::vector<std::vector<std::string>> launched;
    // Records the command and reports success, so no browser starts during the test.
    engine::UrlOpener::SetLauncher([&](const std::vector<std::string>& arguments) {
        launched.push_back(arguments);
        return true;
    });
    // Restores the real launcher on every way out, a failed ASSERT included. It is declared after
    // the list the launcher writes to and so is destroyed first, which leaves no launcher holding
    // a dangling reference.
    struct ResetLauncher {
        ~ResetLauncher() { engine::UrlOpener::ResetLauncher(); }
    } resetLauncher;
    engine::PlayerPrefs::SetInt(GameManager::kLevelKey, 2);
    manager->LoadProgress();
    auto* rate = engine::FindObjectOfType<Rate>();
    EventManager::TriggerEvent(EventKind::NEW_SLIDE_CLOSE);
    RunSeconds(5.1);
    ASSERT_TRUE(rate->IsOpen());
    ASSERT_TRUE(Tap(rate->yesBtn));
    EXPECT_FALSE(rate->IsOpen());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Rate::kRatedKey), 1);
    ASSERT_EQ(launched.size(), 1u);
    // The program and the address are separate arguments, in this order.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", rate->StorePage()}));
    EXPECT_EQ(rate->StorePage(), "https://play.google.com/store/apps/details?id=com.splashway.game");
}

TEST_F(ParkPanels, DecorationsAboveThePlayerLevelShowTheirLockInsteadOfAPrice) {
    ASSERT_TRUE(Tap(engine::FindObjectOfType<UpgradeButtons>()->ornamentBtn));
    auto* menu = engine::FindObjectOfType<OrnamentsMenu>();
    ASSERT_TRUE(menu->IsOpen());
    ASSERT_FALSE(menu->ornamentMenuElements.empty());
    OrnamentMenuElement* first = menu->ornamentMenuElements.front();
    const auto* next = LocationSettings::OrnamentRow(*first->ornament, 1);
    ASSERT_NE(next, nullptr);
    // The lock can be tested just while the player is below the level of the next row; this guards
    // against data that opens it from the start.
    ASSERT_GT(next->unlocksAtLevel, GameManager::CurrentPlayLv());
    EXPECT_TRUE(first->lockedOverlay->activeSelf());
    EXPECT_EQ(first->lockedTxt->text, "Level " + std::to_string(next->unlocksAtLevel));
    EXPECT_FALSE(first->priceTxt->gameObject()->activeSelf());
    EXPECT_TRUE(LooksDisabled(first->button));
    // One pip fewer than there are levels in the data: four levels would give three pips.
    EXPECT_EQ(first->pips.size(), first->ornament->levels.size() - 1);

    // Exactly the unlocking level, so the lock has to open on reaching it, not one level later.
    engine::PlayerPrefs::SetInt(GameManager::kLevelKey, next->unlocksAtLevel);
    manager->LoadProgress();
    // The menu stays open throughout and must refresh itself when the event arrives.
    EventManager::TriggerEvent(EventKind::LEVEL_UP);
    EXPECT_FALSE(first->lockedOverlay->activeSelf());
    EXPECT_TRUE(first->priceTxt->gameObject()->activeSelf());
    // Not enough coins: the badge says a video pays for it.
    EXPECT_TRUE(first->adImage->activeSelf());
    EXPECT_TRUE(first->button->interactable);
}

// In a landscape window the decorations list covers the top bar: it shows the coins being spent itself.
TEST_F(ParkPanels, TheDecorationsListShowsTheCoinsSpentWhereItCoversTheTopBar) {
    engine::Screen::SetSize(960, 540);
    engine::PlayerPrefs::SetInt(GameManager::kLevelKey, 20);
    manager->LoadProgress();
    EventManager::TriggerEvent(EventKind::LEVEL_UP);
    Earn(50000);
    RunSeconds(1.0);  // the top bar has counted up
    ASSERT_TRUE(Tap(engine::FindObjectOfType<UpgradeButtons>()->ornamentBtn));
    auto* menu = engine::FindObjectOfType<OrnamentsMenu>();
    ASSERT_TRUE(menu->IsOpen());
    RunFrames(1);
    const auto* top = engine::FindObjectOfType<TopBar>();
    ASSERT_TRUE(menu->coinsRow && menu->coinsRow->activeInHierarchy());
    EXPECT_EQ(menu->coinsTxt->text, NiceCurrencyFormat::GetValue(manager->softCurrency(), 2));
    EXPECT_EQ(menu->coinsTxt->text, top->coinsTxt->text);
    // Takes the first decoration that coins can buy. Being interactable is not enough, since an
    // entry that a video pays for can be pressed too; the missing badge tells them apart.
    OrnamentMenuElement* buyable = nullptr;
    for (OrnamentMenuElement* entry : menu->ornamentMenuElements)
        if (!buyable && entry->button->interactable && !entry->adImage->activeSelf()) buyable = entry;
    ASSERT_NE(buyable, nullptr);
    const uint64_t before = manager->softCurrency();
    ASSERT_TRUE(Tap(buyable->button));
    // A lower balance proves that coins were spent, so the comparison below is with a new amount
    // and cannot pass on a stale label.
    ASSERT_LT(manager->softCurrency(), before) << "bought";
    EXPECT_EQ(menu->coinsTxt->text, NiceCurrencyFormat::GetValue(manager->softCurrency(), 2));
    // Upright, the top bar stays in view above the list, and the list keeps no second count.
    engine::Screen::SetSize(540, 960);
    RunFrames(2);
    EXPECT_FALSE(menu->coinsRow->activeInHierarchy());
}

// The doubling offer's minutes read on its green button (large text: at least 3:1).
TEST_F(ParkPanels, TheDoublingButtonsMinutesReadOnTheButton) {
    const auto* boost = engine::FindObjectOfType<BoostButtons>();
    ASSERT_NE(boost, nullptr);
    engine::Transform* minutes = boost->doubleProfit10MinsBtn->transform().Find("Minutes");
    ASSERT_NE(minutes, nullptr);
    EXPECT_EQ(minutes->gameObject()->GetComponent<engine::Text>()->text, "10 min");
    // Compares the colour of the text with the colour set on the button's image, not the pixels
    // drawn.
    EXPECT_GE(engine::ColorVision::ContrastRatio(
                  minutes->gameObject()->GetComponent<engine::Text>()->color,
                  boost->doubleProfit10MinsBtn->GetComponent<engine::Image>()->color),
              3.0f);
}

// The player's largest interface size in the park: the cards and buttons grow, stay on the screen and still
// buy, and the camera glides to the room they leave rather than jumping.
TEST_F(ParkPanels, AtTheLargestInterfaceSizeTheButtonsGrowStayOnScreenAndBuy) {
    auto* panel = engine::FindObjectOfType<UpgradeButtons>();
    ASSERT_NE(panel, nullptr);
    // An area grows with both sides: 1.25 times the area is about 1.12 times each side.
    const auto area = [](engine::Button* button) {
        const engine::Rect r = button->GetComponent<engine::RectTransform>()->ScreenRect();
        return r.width * r.height;
    };
    // The far edges may overshoot by half a pixel, which leaves room for rounding; the near edges
    // may not go below zero.
    const auto onScreen = [](engine::Button* button) {
        const engine::Rect r = button->GetComponent<engine::RectTransform>()->ScreenRect();
        return r.x >= 0.0f && r.y >= 0.0f && r.x + r.width <= engine::Screen::width() + 0.5f &&
               r.y + r.height <= engine::Screen::height() + 0.5f;
    };
    const engine::Transform& view = engine::Camera::main()->transform();
    for (auto [width, height] : {std::pair{540, 960}, {960, 540}}) {
        engine::Screen::SetSize(width, height);
        // The round before ended at 150, so the size is put back before the new window is
        // measured.
        PlayerOptions::Change(PlayerOption::InterfaceScale, 100);
        RunFrames(90);  // framed anew for the window, then settled
        const float ticket = area(panel->upgradeTicketBtn), decor = area(panel->ornamentBtn);
        const engine::Vector3 before = view.position();

        PlayerOptions::Change(PlayerOption::InterfaceScale, 150);
        RunFrames(1);
        // The camera one frame after the change, to be held against where it finally settles.
        const engine::Vector3 started = view.position();
        RunFrames(90);
        const engine::Vector3 after = view.position();
        const float moved = (after - before).Magnitude();
        // The camera must really move, or the check for a glide below would have nothing to
        // measure.
        EXPECT_GT(moved, 0.1f) << width << "x" << height;
        // Less than a fifth of the way may be covered in the first frame: of a move of 1.0, under
        // 0.2. A jump would cover all of it at once.
        EXPECT_LT((started - before).Magnitude(), 0.2f * moved) << width << "x" << height;

        for (engine::Button* button :
             {panel->upgradeSpeedBtn, panel->upgradeTicketBtn, panel->upgradeSlidesBtn, panel->castleBtn,
              panel->ornamentBtn, panel->locationsBtn, panel->slideAquaBtn})
            EXPECT_TRUE(onScreen(button)) << button->gameObject()->name << " at " << width << "x" << height;
        EXPECT_GE(area(panel->upgradeTicketBtn), 1.25f * ticket) << width << "x" << height;
        EXPECT_GE(area(panel->ornamentBtn), 1.2f * decor) << width << "x" << height;
    }
    // Still at the largest size and in the landscape window, where the tap must reach the grown
    // button.
    const int level = manager->CurrentLocation().ticketLevel;
    Earn(manager->NextLevelPrice(ParkUpgrade::Ticket).value_or(0));
    ASSERT_TRUE(Tap(panel->upgradeTicketBtn));
    EXPECT_EQ(manager->CurrentLocation().ticketLevel, level + 1);
    PlayerOptions::Change(PlayerOption::InterfaceScale, 100);
}

// Three presses in a row, each with one effect: the first closes the castle menu, the second asks
// about quitting, the third takes the question away.
TEST_F(ParkPanels, TheBackKeyClosesAnOpenMenuBeforeItAsksToQuit) {
    auto* exit = engine::FindObjectOfType<ExitMenu>();
    auto* castle = engine::FindObjectOfType<UpgradeMenu>();
    ASSERT_TRUE(Tap(engine::FindObjectOfType<UpgradeButtons>()->castleBtn));
    ASSERT_TRUE(castle->IsOpen());
    input.KeyPress(engine::KeyCode::Escape);
    RunFrames(2);
    EXPECT_FALSE(castle->IsOpen()) << "back closes the menu, as its cross does";
    EXPECT_FALSE(exit->IsOpen()) << "and asks nothing more";
    input.KeyPress(engine::KeyCode::Escape);
    RunFrames(2);
    ASSERT_TRUE(exit->IsOpen());
    input.KeyPress(engine::KeyCode::Escape);
    RunFrames(2);
    EXPECT_FALSE(exit->IsOpen()) << "a second back keeps playing";
}

TEST_F(ParkPanels, TheBackKeyAsksWhetherToQuitTheGame) {
    auto* exit = engine::FindObjectOfType<ExitMenu>();
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(exit->IsOpen());
    input.KeyPress(engine::KeyCode::Escape);
    RunFrames(2);
    ASSERT_TRUE(exit->IsOpen());
    EXPECT_EQ(exit->exitPanel->transform()
                  .Find("Panel")
                  ->Find("Title")
                  ->gameObject()
                  ->GetComponent<engine::Text>()
                  ->text,
              "Quit the game?");
    ASSERT_TRUE(Tap(exit->stayBtn));
    EXPECT_FALSE(exit->IsOpen());
    // Staying must leave no request behind, or the check after the quit button would pass without
    // it.
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    input.KeyPress(engine::KeyCode::Escape);
    RunFrames(2);
    ASSERT_TRUE(Tap(exit->quitBtn));
    // Quitting is a request that can be read back, so the test process itself goes on.
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

}  // namespace
