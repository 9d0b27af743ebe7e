/*
 * Exercises the park's economy end to end: buying upgrades, earning coins and experience,
 * switching locations, saving, loading and clearing. The fixture builds a small world in a
 * temporary folder with fixed price tables, and a listener in it appends the events it hears to a
 * shared list that tests compare in order. A test seeds preferences or a save first, then calls
 * Open, because the manager reads both as it starts; Restart repeats that start on the same
 * folder. State is then poked through Here, driven through the manager, and read back from the
 * manager, the log or the disk. The price formulas and offline pay are also checked directly,
 * without a world.
 */
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "park/sim/BalanceMath.h"
#include "park/sim/DataSerializer.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "tests/TestWorld.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

// Shared by the whole file because the listener is built inside the world, out of the tests'
// reach. SetUp and Restart empty it. Opening a park adds nothing to it, so a test can compare the
// whole list right after Open.
std::vector<EventKind> raised;

// Hears the events an economy change announces.
class Recorder : public engine::Component {
  public:
    // The kind is a template argument, so each kind gets its own member function and the handler
    // knows which event fired without being handed it.
    template <EventKind K>
    void Heard() {
        raised.push_back(K);
    }
    template <EventKind K>
    void Listen() {
        EventManager::StartListening(K, this, &Recorder::Heard<K>);
    }
    // An event kind missing from this list goes unrecorded, so a test expecting an empty list
    // proves nothing about it. Add a kind here before asserting on it.
    void OnEnable() override {
        Listen<EventKind::LEVEL_UP>();
        Listen<EventKind::UPDATE_PLAYER_PROGRESS>();
        Listen<EventKind::PLAYER_SOFT_CURRENCY_UPDATED>();
        Listen<EventKind::LOCATION_SWITCHED>();
        Listen<EventKind::UPGRADE_SPEED>();
        Listen<EventKind::UPGRADE_TICKET>();
        Listen<EventKind::UPGRADE_SLIDES>();
        Listen<EventKind::UPGRADE_LOBBY_CAPACITY>();
        Listen<EventKind::UPGRADE_QUEUE_CAPACITY>();
        Listen<EventKind::UPGRADE_QUEUE_FREQUENCY>();
        Listen<EventKind::UPGRADE_ORNAMENT>();
    }
};

// Gives every location the same tables, so two locations differ in price by their multiplier
// alone. The numbers are small enough to work out by hand: with multiplier 2, the queue capacity
// step from level 1 costs (100 + 50 × 1) × 2 = 300.
LocationSettings MakeLocation(int number, int multiplier) {
    LocationSettings s;
    s.locationNumber = number;
    s.multiplier = multiplier;
    s.queueInitialCapacity = 6;
    s.queueCapacityIncrement = 2;
    s.queueMaxLevel = 12;
    s.queueInitialPrice = 100;
    s.queuePriceIncrement = 50;
    s.lobbyInitialCapacity = 4;
    s.lobbyCapacityIncrement = 2;
    s.lobbyMaxLevel = 12;
    s.lobbyInitialPrice = 100;
    s.lobbyPriceIncrement = 50;
    s.customerFrequencyInitial = 3.0f;
    s.customerFrequencyDecrement = 0.1f;
    s.customerFrequencyMaxLevel = 12;
    s.frequencyInitialPrice = 100;
    s.frequencyPriceIncrement = 50;
    // Rows start with the level and its price, and these levels count from 1. The price is for
    // leaving that level, so the last row's price is never charged: speed level 3 is the maximum
    // although its row says 30.
    s.speedLevels = {{1, 10, 4.0f}, {2, 20, 3.5f}, {3, 30, 3.0f}};
    s.ticketLevels = {{1, 15, 5}, {2, 25, 7}};
    s.slidesLevels = {{1, 40, 0, {2, 0, 0}}, {2, 90, 0, {2, 2, 0}}};
    // Ornament levels count from 0, unlike the tables above. Three rows therefore allow three
    // purchases, and level 3, equal to the row count, is the maximum.
    s.ornaments = {
        {"Palm trees", "Palm", "palm", "palm_locked", {{0, 5, 0, ""}, {1, 7, 0, ""}, {2, 9, 0, ""}}}};
    return s;
}

class ParkEconomy : public TestWorld {
  protected:
    // Lives as long as the fixture, so a save written before Restart is still there for the
    // manager created after it.
    engine::storage_test::TempFolder folder;
    // Null until Open runs, and replaced by each later Open. Restart resets the world first, so a
    // pointer or reference taken from the earlier manager must not be used afterwards.
    GameManager* manager = nullptr;
    engine::LogCapture log;

    void SetUp() override {
        TestWorld::SetUp();
        // Must come before anything is saved or opened, since some tests write a save before they
        // call Open.
        engine::DataFolder::SetPersistentDataPath(folder.Path());
        raised.clear();
    }
    void TearDown() override {
        // The data path and the clock are global settings, so they are put back here; otherwise
        // the next test would inherit this folder or a frozen time.
        engine::DataFolder::SetPersistentDataPath({});
        engine::DateTime::ResetClock();
        TestWorld::TearDown();
    }
    // A fixed local clock, so offline time is exact.
    static void SetNow(const engine::DateTime& local) {
        // The clock hands out UTC ticks, so the local time is converted once. The lambda keeps the
        // number itself, not a reference to the argument, and time stands still until the next
        // SetNow.
        const int64_t utc = local.ToUniversalTime().Ticks();
        engine::DateTime::SetClock([utc] { return utc; });
    }
    // A new process on the same data folder.
    void Restart() {
        // The old world goes first, then the events it raised, and only then is the park loaded
        // again. Nothing is saved explicitly here, so a test calls SaveProgress or Shutdown
        // beforehand for what it wants to find.
        ResetAll();
        raised.clear();
        Open();
    }
    static bool SaveExists() { return std::filesystem::exists(DataSerializer::Instance().FilePath("data")); }

    void Open() {
        // Stays in scope to the end of the function, so the manager's settings are filled in
        // before the batch closes. Loading needs them: saved levels and the current location are
        // checked against these tables.
        engine::ActivationBatch batch;
        engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // The third number of a row is the points that location level needs, before the
        // multiplier. Level 1 in location 0 needs 20 × 2 = 40.
        manager->globalSettings.levels = {{0, 100, 10}, {1, 200, 20}, {2, 300, 30}};
        // Two known locations, numbered 0 and 1. A new game opens just the first, which leaves
        // location 1 as the known but unopened case.
        manager->globalSettings.locations = {{0, 0}, {1, 5}};
        manager->locationSettings = {MakeLocation(0, 2), MakeLocation(1, 3)};
        engine::GameObject::Create("Recorder")->AddComponent<Recorder>();
    }
    // Casts away const so that tests can set levels and coins directly, with no price charged and
    // no event raised. Call it again after switching location, as the current location is then
    // another one.
    LocationData& Here() { return const_cast<LocationData&>(manager->CurrentLocation()); }
};

// One attempted purchase: the level and coins before it, and what must hold after it. The ornament
// name matters for ornament upgrades alone, and the analytics name is null for a refused purchase,
// where it is not read.
struct PurchaseCase {
    ParkUpgrade upgrade;
    const char* ornament;
    int32_t level;
    uint64_t coins;
    bool bought;
    uint64_t coinsAfter;
    EventKind event;
    const char* analytics;
};

TEST_F(ParkEconomy, PurchasesChargeTheirPriceTimesTheMultiplierAndAnnounceThemselves) {
    using U = ParkUpgrade;
    using E = EventKind;
    // Coins sit at or just beside the price, which is the table or formula price times multiplier
    // 2. Speed from level 1 costs 10 × 2 = 20, so 20 coins buy it and 19 do not. Queue capacity at
    // level 9 costs (100 + 50 × 9) × 2 = 1100, while frequency at level 10 costs (100 + 50 × 10²)
    // × 2 = 10200. Palm at level 2 costs 9 × 2 = 18. Rows with ample coins that are still refused
    // stand at their maximum level.
    const std::vector<PurchaseCase> cases = {
        {U::Speed, "", 1, 20, true, 0, E::UPGRADE_SPEED, "speedButton_LevelUp"},
        {U::Speed, "", 1, 19, false, 19, E::UPGRADE_SPEED, nullptr},
        {U::Speed, "", 3, 1000, false, 1000, E::UPGRADE_SPEED, nullptr},  // at the maximum
        {U::Ticket, "", 1, 35, true, 5, E::UPGRADE_TICKET, "profitButton_LevelUp"},
        {U::Slides, "", 2, 180, false, 180, E::UPGRADE_SLIDES, nullptr},
        {U::Slides, "", 1, 80, true, 0, E::UPGRADE_SLIDES, "slideButton_LevelUp"},
        {U::LobbyCapacity, "", 1, 300, true, 0, E::UPGRADE_LOBBY_CAPACITY, "customerSlideCapacity_LevelUp"},
        {U::QueueCapacity, "", 9, 1100, true, 0, E::UPGRADE_QUEUE_CAPACITY, "customerWaitingLine_LevelUp"},
        {U::QueueFrequency, "", 10, 10200, true, 0, E::UPGRADE_QUEUE_FREQUENCY, "customerFrequency_LevelUp"},
        {U::QueueFrequency, "", 12, 1u << 30, false, 1u << 30, E::UPGRADE_QUEUE_FREQUENCY, nullptr},
        {U::Ornament, "Palm", 0, 10, true, 0, E::UPGRADE_ORNAMENT, "slideButton_LevelUp"},
        {U::Ornament, "Palm", 2, 17, false, 17, E::UPGRADE_ORNAMENT, nullptr},
        {U::Ornament, "Palm", 2, 18, true, 0, E::UPGRADE_ORNAMENT, "slideButton_LevelUp"},
    };
    Open();
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(std::string(kEventKindNames.Name(c.event)) + " at level " + std::to_string(c.level));
        LocationData& here = Here();
        // Writes a fresh location over the manager's own, through the reference, so that levels
        // and coins from the previous case cannot leak into this one.
        here = LocationData::Opened(0);
        // Points at the level this case should change, so one check after the purchase serves
        // every kind of upgrade.
        int32_t* field = nullptr;
        switch (c.upgrade) {
            case U::Speed:
                field = &here.slidingPeriodLevel;
                break;
            case U::Ticket:
                field = &here.ticketLevel;
                break;
            case U::Slides:
                field = &here.slidesLevel;
                break;
            case U::LobbyCapacity:
                field = &here.lobbyCapacityLevel;
                break;
            case U::QueueCapacity:
                field = &here.queueCapacityLevel;
                break;
            case U::QueueFrequency:
                field = &here.customerFrequencyLevel;
                break;
            case U::Ornament:
                // Indexing creates the entry when it is absent, so even the level 0 case starts
                // with the ornament already recorded.
                field = &here.ornamentLevels[c.ornament];
                break;
        }
        *field = c.level;
        here.softCurrency = c.coins;
        // Cleared after the setup and just before the purchase, so both the events and the log
        // hold this case alone.
        raised.clear();
        log.Clear();
        EXPECT_EQ(manager->Upgrade(c.upgrade, c.ornament, false), c.bought);
        EXPECT_EQ(*field, c.bought ? c.level + 1 : c.level);
        EXPECT_EQ(manager->softCurrency(), c.coinsAfter);
        if (c.bought) {
            // Order counts: the coins are announced before the upgrade, so a listener to the
            // upgrade event comes after the one told of the new balance.
            EXPECT_EQ(raised, (std::vector<EventKind>{E::PLAYER_SOFT_CURRENCY_UPDATED, c.event}));
            EXPECT_TRUE(log.Contains(std::string("Analytics: event ") + c.analytics));
        } else {
            EXPECT_TRUE(raised.empty());
            EXPECT_TRUE(log.Matching("Analytics").empty());
        }
    }
}

TEST_F(ParkEconomy, RewardedLevelsIgnorePriceAndMaximum) {
    Open();
    // Level 3 is the last speed row and the park has no coins, so a normal purchase would fail on
    // both counts. The reward still lifts it to 4, and the coin event is raised although the
    // balance stays 0.
    Here().slidingPeriodLevel = 3;
    manager->UpgradeSpeed(true);
    EXPECT_EQ(Here().slidingPeriodLevel, 4);
    EXPECT_EQ(manager->softCurrency(), 0u);
    EXPECT_EQ(raised,
              (std::vector<EventKind>{EventKind::PLAYER_SOFT_CURRENCY_UPDATED, EventKind::UPGRADE_SPEED}));

    // Pressing an ornament never bought records it at level 0 even when refused; unknown names are refused.
    raised.clear();
    manager->UpgradeOrnament("Palm", false);
    EXPECT_EQ(Here().ornamentLevels.at("Palm"), 0);
    manager->UpgradeOrnament("Volcano", true);
    EXPECT_FALSE(Here().ornamentLevels.contains("Volcano"));
    EXPECT_TRUE(raised.empty());
}

TEST(BalanceMath, CastlePricesGrowWithTheSquareFromLevelTen) {
    // With multiplier 1 the raw formulas show. Below level 10 a price is initial + increment ×
    // level: 100 + 50 × 9 = 550. From level 10 the level is squared: 100 + 50 × 100 = 5100.
    LocationSettings s = MakeLocation(0, 1);
    EXPECT_EQ(BalanceMath::CalculateQueueCapacityPrice(s, 9), 550);
    EXPECT_EQ(BalanceMath::CalculateLobbyCapacityLevelPrice(s, 10), 5100);
    EXPECT_EQ(BalanceMath::CalculateCustomerFrequencyLevelPrice(s, 1), 150);
    // Capacities and frequency stay linear in the level: 6 + 2 × 3 = 12 places, and 3.0 − 0.1 × 10
    // = 2.0.
    EXPECT_EQ(BalanceMath::CalculateQueueCapacity(s, 3), 12);
    EXPECT_EQ(BalanceMath::CalculateLobbyCapacity(s, 1), 6);
    EXPECT_FLOAT_EQ(BalanceMath::CalculateCustomerFrequency(s, 10), 2.0f);
    // A level pushed far past its maximum by rewards stays a large price instead of overflowing.
    EXPECT_EQ(BalanceMath::CalculateQueueCapacityPrice(s, 1 << 20), std::numeric_limits<int32_t>::max());
}

TEST_F(ParkEconomy, CoinsSaturateInsteadOfWrapping) {
    Open();
    const uint64_t max = std::numeric_limits<uint64_t>::max();
    // The braces fix the argument's type, which picks between the unsigned and the signed way of
    // adding coins. Ten more than max − 5 would wrap to 4; the balance stops at the maximum.
    manager->AddSoftCurrency(uint64_t{max - 5}, 0);
    manager->AddSoftCurrency(uint64_t{10}, 0);
    EXPECT_EQ(manager->softCurrency(), max);
    Here().softCurrency = 40;
    manager->AddSoftCurrency(int32_t{-10}, 0);
    EXPECT_EQ(manager->softCurrency(), 30u);
    // The smallest int32_t has no positive counterpart in its own type, so a spend of that size
    // must be worked out in a wider one. Taken from 30 coins, it leaves 0.
    manager->AddSoftCurrency(std::numeric_limits<int32_t>::min(), 0);
    EXPECT_EQ(manager->softCurrency(), 0u);
    manager->AddSoftCurrency(int32_t{7}, 0);
    EXPECT_EQ(manager->softCurrency(), 7u);
    raised.clear();
    manager->AddSoftCurrency(uint64_t{5}, 1);  // not opened
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "GameManager: coins for location 1, which is not open"));
}

TEST_F(ParkEconomy, ExperienceLevelsUpOnceAndDropsTheSurplus) {
    // Set before Open, because the manager picks up the stored experience when it starts. The
    // first level needs 8, so 7.5 + 1.0 passes it and the extra 0.5 is lost.
    engine::PlayerPrefs::SetFloat(GameManager::kExpKey, 7.5f);
    Open();
    EXPECT_FLOAT_EQ(GameManager::CurrentPlayExp(), 7.5f);
    manager->AddProgress(1.0f);
    EXPECT_EQ(GameManager::CurrentPlayLv(), 1);
    EXPECT_FLOAT_EQ(GameManager::CurrentPlayExp(), 0.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameManager::kLevelKey), 1);
    // The default of −1 tells a stored zero from a missing key.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(GameManager::kExpKey, -1.0f), 0.0f);
    EXPECT_EQ(raised, (std::vector<EventKind>{EventKind::LEVEL_UP, EventKind::UPDATE_PLAYER_PROGRESS}));
    // A huge gain still climbs one level only.
    manager->AddProgress(1.0e6f);
    EXPECT_EQ(GameManager::CurrentPlayLv(), 2);
}

TEST_F(ParkEconomy, ProgressPointsFollowOrnamentsAndTheLocationLevelNeedsPointsTimesMultiplier) {
    Open();
    manager->AddProgress(0.5f);
    EXPECT_EQ(Here().locationLevelProgress, 0u);  // below one point nothing is added
    // Each ornament level adds one percent: 100 levels give 1 + 100 × 0.01 = 2.0. The next gain of
    // 0.5 therefore counts as 1.0, for the location's points and for the player's experience
    // alike, which goes from 0.5 to 1.5.
    Here().ornamentLevels["Palm"] = 100;
    EXPECT_FLOAT_EQ(manager->GetSpeedUpParam(), 2.0f);
    manager->AddProgress(0.5f);
    EXPECT_EQ(Here().locationLevelProgress, 1u);
    EXPECT_FLOAT_EQ(GameManager::CurrentPlayExp(), 1.5f);
    // Location level 1 needs 20 points × multiplier 2: 39 are not enough, 40 are.
    Here().locationLevelProgress = 37;
    manager->AddProgress(1.0f);
    EXPECT_EQ(Here().locationLevelProgress, 39u);
    EXPECT_EQ(Here().locationLevel, 1);
    // The gain is doubled by the ornaments, so 38 + 1 × 2 = 40 just reaches the need. The points
    // start again from 0 at the new level.
    Here().locationLevelProgress = 38;
    manager->AddProgress(1.0f);
    EXPECT_EQ(Here().locationLevel, 2);
    EXPECT_EQ(Here().locationLevelProgress, 0u);
    // Past the authored levels the location keeps its level and its points.
    Here().locationLevel = 50;
    manager->AddProgress(1.0f);
    EXPECT_EQ(Here().locationLevel, 50);
    EXPECT_EQ(Here().locationLevelProgress, 2u);
}

TEST_F(ParkEconomy, PastTheTableTheBarUsesTheLevellingNeed) {
    const auto& table = GameManager::TotalLevelTable();
    // Rows are indexed from 0 to 121, and a row's lv is not simply its index plus one: row 0
    // carries 1, yet row 101 carries 100. Look rows up by index, not by lv.
    ASSERT_EQ(table.size(), 122u);
    EXPECT_FLOAT_EQ(table.at(0).upgrade_exp, 8.0f);
    EXPECT_FLOAT_EQ(table.at(26).upgrade_exp, 1680.0f);
    EXPECT_FLOAT_EQ(table.at(48).upgrade_exp, 6830.0f);
    EXPECT_FLOAT_EQ(table.at(121).upgrade_exp, 88800.0f);
    EXPECT_EQ(table.at(0).lv, 1);
    EXPECT_EQ(table.at(101).lv, 100);
    EXPECT_FLOAT_EQ(table.at(31).Bonus(), 280.0f);
    EXPECT_FLOAT_EQ(table.at(121).Bonus(), 500.0f);

    // Level 130 lies past the last row, index 121, so that row's need of 88800 applies. From
    // 88799, the first half point falls short and the second reaches it exactly, which is enough.
    engine::PlayerPrefs::SetInt(GameManager::kLevelKey, 130);
    engine::PlayerPrefs::SetFloat(GameManager::kExpKey, 88799.0f);
    Open();
    EXPECT_EQ(GameManager::GetLevelUpExpNeed(), 88800);
    manager->AddProgress(0.5f);
    EXPECT_EQ(GameManager::CurrentPlayLv(), 130);
    manager->AddProgress(0.5f);
    EXPECT_EQ(GameManager::CurrentPlayLv(), 131);
    // Above the global level list there is no progress event.
    EXPECT_EQ(std::count(raised.begin(), raised.end(), EventKind::UPDATE_PLAYER_PROGRESS), 0);
}

TEST(OfflineEarnings, PayWholeMinutesUpToTwoHoursAndNothingForAClockSetBack) {
    using engine::TimeSpan;
    // Pay is whole minutes × ticket × 3, with the minutes capped at 120: three hours give 120 × 5
    // × 3 = 1800. Thirty minutes and 59 seconds count as 30, giving 450.
    EXPECT_EQ(GameManager::OfflineEarnings(TimeSpan::FromHours(3), 5), 1800);
    EXPECT_EQ(GameManager::OfflineEarnings(TimeSpan::FromSeconds(30 * 60 + 59), 5), 450);
    EXPECT_EQ(GameManager::OfflineEarnings(TimeSpan::FromSeconds(59), 5), 0);
    EXPECT_EQ(GameManager::OfflineEarnings(-TimeSpan::FromHours(2), 5), 0);
    // Two hours of the largest ticket income, in full: the amount is 64-bit.
    EXPECT_EQ(GameManager::OfflineEarnings(TimeSpan::FromDays(4000), std::numeric_limits<int32_t>::max()),
              int64_t{120} * std::numeric_limits<int32_t>::max() * 3);
}

TEST_F(ParkEconomy, SwitchLocationOnlyToAnotherOpenedLocation) {
    Open();
    // The current location, a negative number and one past the two known locations: each is
    // refused without an event.
    for (int next : {0, -1, 2}) {
        manager->SwitchLocation(next);
        EXPECT_EQ(manager->currentLocationNumber(), 0);
    }
    manager->SwitchLocation(1);  // known but not opened yet
    EXPECT_EQ(manager->currentLocationNumber(), 0);
    EXPECT_TRUE(raised.empty());
    // Opening a location neither moves the player there nor raises a recorded event; the list
    // below holds the switch alone.
    manager->AddLocationProgress(1);
    manager->SwitchLocation(1);
    EXPECT_EQ(manager->currentLocationNumber(), 1);
    EXPECT_EQ(manager->softCurrency(), 0u);
    EXPECT_EQ(raised, std::vector<EventKind>{EventKind::LOCATION_SWITCHED});
    // Prices now use the new location's multiplier.
    EXPECT_EQ(manager->NextLevelPrice(ParkUpgrade::Speed), 30u);
}

TEST_F(ParkEconomy, ANewGameHasOneLocationAtLevelOneAndClearDataStartsOver) {
    engine::PlayerPrefs::SetInt(GameManager::kLevelKey, 4);
    Open();
    EXPECT_EQ(GameManager::CurrentPlayLv(), 4);
    ASSERT_EQ(manager->progress().locationProgressList.size(), 1u);
    EXPECT_EQ(manager->CurrentLocation(), LocationData::Opened(0));
    // Without an earlier save there is no time away to pay for.
    EXPECT_EQ(manager->passiveIncome, 0);
    manager->AddSoftCurrency(uint64_t{500}, 0);
    manager->ClearData();
    EXPECT_EQ(GameManager::CurrentPlayLv(), 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameManager::kLevelKey));
    EXPECT_EQ(manager->softCurrency(), 0u);
}

// Clearing the data empties the preference file before that frame ends, so a crash right after cannot
// bring back the player level of a park that is gone.
TEST_F(ParkEconomy, ClearedDataIsOffTheDiskWhenItsFrameEnds) {
    // Puts the preferences in a file in the test's folder, so there is something on disk to check
    // after clearing.
    engine::PlayerPrefs::Open(folder.Path());
    engine::PlayerPrefs::SetInt(GameManager::kLevelKey, 6);
    // A key the economy does not use. The count of 0 at the end shows that clearing empties the
    // whole preference file, not just the level and experience.
    engine::PlayerPrefs::SetInt("TrophyCount", 80);
    engine::PlayerPrefs::Save();
    engine::Application::SetWallClock([] { return 100.0; });
    Open();
    manager->SaveProgress();
    RunFrames(1);
    ASSERT_TRUE(SaveExists());
    manager->ClearData();
    RunFrames(1);
    // A second store reads the folder afresh, so the check sees what reached the disk rather than
    // what the running preferences hold in memory.
    const engine::PreferenceStore onDisk(folder.Path(), engine::PreferenceStore::Access::Peek);
    EXPECT_EQ(onDisk.Count(), 0u);
    EXPECT_FALSE(SaveExists());
    engine::PlayerPrefs::Close();
}

TEST_F(ParkEconomy, SavesOnPauseAndQuitAndAtMostOnceAMinuteOfPlay) {
    Open();
    manager->AddSoftCurrency(uint64_t{50}, 0);
    RunSeconds(59);
    EXPECT_FALSE(SaveExists());
    RunSeconds(2);
    ASSERT_TRUE(SaveExists());
    // The file is removed after each successful save, so the next existence check can be met by a
    // new save alone.
    std::filesystem::remove(DataSerializer::Instance().FilePath("data"));
    RunSeconds(61);
    EXPECT_FALSE(SaveExists());  // nothing changed since
    manager->AddSoftCurrency(uint64_t{50}, 0);
    RunFrames(1);  // the last save is more than a minute old
    ASSERT_TRUE(SaveExists());
    std::filesystem::remove(DataSerializer::Instance().FilePath("data"));
    engine::Application::QueuePause(false);
    RunFrames(1);
    EXPECT_FALSE(SaveExists());  // resuming does not save
    // Nothing has changed since the last save, yet pausing writes the file again, and so does
    // shutting down below. The once-a-minute limit and the need for a change apply to saving
    // during play.
    engine::Application::QueuePause(true);
    RunFrames(1);
    ASSERT_TRUE(SaveExists());
    std::filesystem::remove(DataSerializer::Instance().FilePath("data"));
    engine::Application::Shutdown();
    EXPECT_TRUE(SaveExists());
}

TEST_F(ParkEconomy, ALoadedParkKeepsItsCoinsAndEarnsAtMostTwoHoursAway) {
    const engine::DateTime start(2026, 6, 1, 12, 0, 0, engine::DateTimeKind::Local);
    SetNow(start);
    Open();
    manager->AddSoftCurrency(uint64_t{50}, 0);
    manager->SaveProgress();

    SetNow(start.AddSeconds(3 * 3600));
    Restart();
    EXPECT_EQ(manager->softCurrency(), 50u);
    // Income from the time away is held apart and not added to the coins, which are still 50. It
    // is capped at 120 minutes × 5 coins × 3 = 1800, while the time passed keeps its full three
    // hours.
    EXPECT_EQ(manager->passiveIncome, 120 * 5 * 3);
    EXPECT_EQ(manager->timePassed, engine::TimeSpan::FromHours(3));
    // Stamps the save with the later time. Without this step the saved date would still be the
    // start, and setting the clock back would give zero elapsed time instead of a negative one.
    manager->SaveProgress();

    SetNow(start);  // the clock went back three hours
    Restart();
    EXPECT_EQ(manager->softCurrency(), 50u);
    EXPECT_EQ(manager->passiveIncome, 0);
}

// Offline earnings pay the ticket of the location's own ticket level, and are measured from the last
// save: a park saved at quit pays only the time since, never the two hours again.
TEST_F(ParkEconomy, OfflineEarningsPayTheCurrentTicketForTheTimeSinceTheLastSave) {
    const engine::DateTime start(2026, 6, 1, 12, 0, 0, engine::DateTimeKind::Local);
    SetNow(start);
    Open();
    Here().ticketLevel = 2;  // 7 coins a ride; level 1 pays 5
    manager->SaveProgress();

    SetNow(start.AddSeconds(3 * 3600));
    Restart();
    // 120 minutes × 7 × 3 = 2520. Using the level 1 ticket would give 1800.
    EXPECT_EQ(manager->passiveIncome, 120 * 7 * 3);
    engine::Application::Shutdown();  // quitting saves

    SetNow(start.AddSeconds(3 * 3600 + 10 * 60));
    Restart();
    // Ten minutes since the save at quit pay 10 × 7 × 3 = 210. Measured from the first save, it
    // would be the capped 2520 again.
    EXPECT_EQ(manager->passiveIncome, 10 * 7 * 3);
}

TEST_F(ParkEconomy, AnEarlierLayoutIsUpgradedOnceAtLoad) {
    PlayerData earlier;
    // In this layout the level and its points belong to the player as a whole, and ice cream has a
    // field of its own. Loading moves them to the location and to its ornament map.
    earlier.level = 5;
    earlier.levelProgress = 30;
    earlier.lastDate = engine::DateTime::Now();
    earlier.AddLocationProgress(0);
    earlier.locationProgressList[0].iceCreamLevel = 3;
    ASSERT_TRUE(DataSerializer::Instance().Save(earlier, "data"));
    Open();
    EXPECT_EQ(manager->CurrentLocation().locationLevel, 5);
    EXPECT_EQ(manager->CurrentLocation().locationLevelProgress, 30u);
    EXPECT_EQ(manager->CurrentLocation().ornamentLevels.at("IceCream"), 3);
    // The moved ornament counts at once, 1 + 3 × 0.01, even though the location's settings list no
    // ornament of that name.
    EXPECT_FLOAT_EQ(manager->GetSpeedUpParam(), 1.03f);
    manager->SaveProgress();
    const auto saved = DataSerializer::Instance().Load("data");
    ASSERT_TRUE(saved);
    // The old fields must be zero in the new save. Values left there would be taken for an earlier
    // layout at the next load and moved over again.
    EXPECT_EQ(saved->level, 0);
    EXPECT_EQ(saved->locationProgressList[0].iceCreamLevel, 0);
    EXPECT_EQ(saved->locationProgressList[0].locationLevel, 5);
}

TEST_F(ParkEconomy, ASavedParkThatWouldBeIndexedOutOfRangeIsPutRight) {
    PlayerData odd;
    odd.lastDate = engine::DateTime::Now();
    // Four locations opened, but this build knows two; and a ticket level no table has a row for.
    for (int number = 0; number < 4; ++number)
        odd.AddLocationProgress(number);
    odd.currentLocation = 3;
    odd.locationProgressList[0].ticketLevel = 0;
    ASSERT_TRUE(DataSerializer::Instance().Save(odd, "data"));
    Open();
    EXPECT_EQ(manager->currentLocationNumber(), 0);
    EXPECT_EQ(manager->CurrentLocation().ticketLevel, 1);
    // Progress in locations this build does not know is kept, not trimmed; only the current
    // location and the ticket level are corrected.
    EXPECT_EQ(manager->progress().locationProgressList.size(), 4u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "GameManager: the saved current location 3 does not exist; showing location 0"));
}

// Saved levels past their tables (an edited save) are read as the tables' last: buying or offering
// the next one never counts past the largest number.
TEST_F(ParkEconomy, SavedLevelsPastTheirTablesAreReadAsTheLast) {
    PlayerData odd;
    odd.lastDate = engine::DateTime::Now();
    odd.AddLocationProgress(0);
    LocationData& location = odd.locationProgressList[0];
    // With the largest int32_t, working out the next level by adding one would overflow, so the
    // level has to be brought down while loading.
    location.ticketLevel = location.slidesLevel = std::numeric_limits<int32_t>::max();
    // Built with the same arguments as location 0 in Open, so the sizes compared below are those
    // the manager uses.
    const LocationSettings settings = MakeLocation(0, 2);
    ASSERT_FALSE(settings.ornaments.empty());
    const std::string ornament = settings.ornaments[0].ornamentName;
    location.ornamentLevels = {{ornament, std::numeric_limits<int32_t>::max()}, {"NoSuchOrnament", 7}};
    ASSERT_TRUE(DataSerializer::Instance().Save(odd, "data"));
    Open();
    const LocationData& read = manager->CurrentLocation();
    EXPECT_EQ(read.ticketLevel, static_cast<int32_t>(settings.ticketLevels.size()));
    EXPECT_EQ(read.slidesLevel, static_cast<int32_t>(settings.slidesLevels.size()));
    EXPECT_EQ(read.ornamentLevels.at(ornament), static_cast<int32_t>(settings.ornaments[0].levels.size()));
    // An ornament without a table has no last level to fall back to, so its saved level is kept as
    // it is.
    EXPECT_EQ(read.ornamentLevels.at("NoSuchOrnament"), 7);
    // At the last level there is no next price, and the result is empty rather than zero, so it
    // cannot be mistaken for a free upgrade.
    EXPECT_FALSE(manager->NextLevelPrice(ParkUpgrade::Ornament, ornament).has_value());
    EXPECT_FALSE(manager->NextLevelPrice(ParkUpgrade::Ticket).has_value());
}

}  // namespace
