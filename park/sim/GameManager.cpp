/*
 * Owns the player's record and the balance tables, and is where coins, upgrades, levels and the
 * shown location change. Awake loads the tables first and then the save, which is repaired before
 * other code indexes it. Changes follow one path: check, alter the record, mark it changed, then
 * raise an event, so listeners read the new state. Update, pausing and quitting write the record
 * back. The player's level and experience live in PlayerPrefs, apart from the record, and are
 * loaded and stored separately.
 */
#include "park/sim/GameManager.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Context.h"
#include "engine/core/EnumTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "park/sim/BalanceMath.h"
#include "park/sim/DataSerializer.h"
#include "park/sim/EventManager.h"
#include "park/sim/SaveMigration.h"
#include "services/AudioManager.h"
#include "services/FeedbackSwitches.h"
#include "services/SendDeltaEvent.h"
#include "services/VibrationsManager.h"

using engine::Log;

namespace {

// The screen's sleep setting that keeps it from dimming while the park earns.
constexpr int kNeverSleep = -1;
constexpr uint64_t kMaxCoins = std::numeric_limits<uint64_t>::max();

// The services obey the switches of the park's record (the defaults while no park is open).
class RecordSwitches final : public FeedbackSwitches {
  public:
    bool SfxOn() const override { return GameManager::CurrentPlayerData().sfxOn; }
    void SetSfxOn(bool on) override { GameManager::CurrentPlayerData().sfxOn = on; }
    bool VibrationOn() const override { return GameManager::CurrentPlayerData().vibrationOn; }
    void SetVibrationOn(bool on) override { GameManager::CurrentPlayerData().vibrationOn = on; }
};

// Compares against the room left before adding, because the sum itself could wrap. With 5 coins of
// room, adding 9 gives the maximum.
uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
    return b > kMaxCoins - a ? kMaxCoins : a + b;
}

uint64_t SaturatingMultiply(uint64_t a, uint64_t b) {
    // The zero test also guards the division. For a of 2 the largest b that fits is 2^63 - 1; one
    // more gives the maximum.
    if (a != 0 && b > kMaxCoins / a) return kMaxCoins;
    return a * b;
}

EventKind EventOf(ParkUpgrade upgrade) {
    switch (upgrade) {
        case ParkUpgrade::Speed:
            return EventKind::UPGRADE_SPEED;
        case ParkUpgrade::Ticket:
            return EventKind::UPGRADE_TICKET;
        case ParkUpgrade::Slides:
            return EventKind::UPGRADE_SLIDES;
        case ParkUpgrade::LobbyCapacity:
            return EventKind::UPGRADE_LOBBY_CAPACITY;
        case ParkUpgrade::QueueCapacity:
            return EventKind::UPGRADE_QUEUE_CAPACITY;
        case ParkUpgrade::QueueFrequency:
            return EventKind::UPGRADE_QUEUE_FREQUENCY;
        case ParkUpgrade::Ornament:
            return EventKind::UPGRADE_ORNAMENT;
    }
    return EventKind::UPGRADE_ORNAMENT;
}

// The analytics event of each upgrade; the ornaments share the slides' event.
constexpr engine::EnumTable kUpgradeAnalyticsNames(std::array<std::pair<std::string_view, ParkUpgrade>, 7>{{
    {"speedButton_LevelUp", ParkUpgrade::Speed},
    {"profitButton_LevelUp", ParkUpgrade::Ticket},
    {"slideButton_LevelUp", ParkUpgrade::Slides},
    {"customerSlideCapacity_LevelUp", ParkUpgrade::LobbyCapacity},
    {"customerWaitingLine_LevelUp", ParkUpgrade::QueueCapacity},
    {"customerFrequency_LevelUp", ParkUpgrade::QueueFrequency},
    {"slideButton_LevelUp", ParkUpgrade::Ornament},
}});

PlayerData NewGame() {
    PlayerData data;
    // Time away is counted from this date, so a fresh record starts with none behind it.
    data.lastDate = engine::DateTime::Now();
    data.AddLocationProgress(0);
    return data;
}

}  // namespace

PlayerData& GameManager::CurrentPlayerData() {
    // What the switches read and write while no manager exists.
    struct Defaults {
        PlayerData data;
    };
    // Writes made while no manager exists land in the defaults and are not carried into the park's
    // record.
    return Instance() ? Instance()->progress_ : engine::Current<Defaults>().data;
}

void GameManager::ProvideFeedbackSwitches() {
    FeedbackSwitches::SetProvider([]() -> FeedbackSwitches* { return &engine::Current<RecordSwitches>(); });
}

void GameManager::LoadBalance() {
    globalSettings = GlobalSettings::LoadFile();
    locationSettings.clear();
    // Settings are stored in file order but looked up by location number, so the global list must
    // name the locations in order from 0.
    for (const LocationParameters& location : globalSettings.locations)
        locationSettings.push_back(LocationSettings::LoadFile(location.number));
}

void GameManager::Awake() {
    if (!ClaimInstance()) {
        // A second manager still re-reads the player's level, as every new manager does.
        LoadPlayerLevel();
        return;
    }
    engine::Screen::SetSleepTimeout(kNeverSleep);
    // The tables must be there before LoadProgress, which clamps saved levels against them and
    // takes the offline ticket income from them. Tables already filled in are kept.
    if (locationSettings.empty()) LoadBalance();
    LoadProgress();
}

void GameManager::Update() {
    // Unscaled time keeps the interval the same whatever the game's time scale. The interval runs
    // from the last save or load, and an unchanged record is not written.
    if (unsaved_ && engine::Time::UnscaledElapsed() - lastSaveTime_ >= kAutosaveSeconds) SaveProgress();
}

void GameManager::OnApplicationPause(bool paused) {
    // Saves even when nothing changed, because the saved date is the start of the next offline
    // earnings.
    if (paused) SaveProgress();
}

void GameManager::OnApplicationQuit() {
    SaveProgress();
}

// ---- queries

uint64_t GameManager::softCurrency() const {
    return CurrentLocation().softCurrency;
}

uint64_t GameManager::SoftCurrencyOf(int locationNumber) const {
    const auto& list = progress_.locationProgressList;
    // A location that is not open has 0 coins here, whereas CurrentLocation throws on a bad
    // number.
    return locationNumber >= 0 && locationNumber < static_cast<int>(list.size())
               ? list[locationNumber].softCurrency
               : 0;
}

const LocationData& GameManager::CurrentLocation() const {
    // RepairLoaded and SwitchLocation keep currentLocation inside both the saved list and the
    // settings; at() throws if that is ever broken.
    return progress_.locationProgressList.at(progress_.currentLocation);
}

const LocationSettings& GameManager::GetCurrentLocationSettings() const {
    return locationSettings.at(progress_.currentLocation);
}

const LocationSettings& GameManager::GetCertainLocationSettings(int number) const {
    return locationSettings.at(number);
}

float GameManager::GetSpeedUpParam() const {
    // Each ornament level adds one percent: ornaments at levels 3 and 5 give 1.08. AddProgress
    // multiplies what is earned by this.
    int64_t sum = 0;
    for (const auto& [name, ornamentLevel] : CurrentLocation().ornamentLevels)
        sum += ornamentLevel;
    return 1.0f + 0.01f * static_cast<float>(sum);
}

int32_t GameManager::GetLevelUpExpNeed() {
    const auto& table = TotalLevelTable();
    // Past the table the bar fills towards the same need that levelling uses.
    auto row = table.find(currentPlayLv);
    // Stepping back from the end needs a table with at least one row.
    if (row == table.end()) row = std::prev(table.end());
    // The fraction is cut off for display, so a need of 99.5 reads as 99 while AddProgress
    // compares with the exact value.
    return static_cast<int32_t>(row->second.upgrade_exp);
}

// The price of the step from the current level to the next, or nothing when the level is at its
// maximum or has no row. It reads the same level fields as Upgrade, but without creating an
// ornament entry.
std::optional<uint64_t> GameManager::NextLevelPrice(ParkUpgrade upgrade,
                                                    const std::string& ornamentName) const {
    const LocationData& location = CurrentLocation();
    int32_t current = 0;
    switch (upgrade) {
        case ParkUpgrade::Speed:
            current = location.slidingPeriodLevel;
            break;
        case ParkUpgrade::Ticket:
            current = location.ticketLevel;
            break;
        case ParkUpgrade::Slides:
            current = location.slidesLevel;
            break;
        case ParkUpgrade::LobbyCapacity:
            current = location.lobbyCapacityLevel;
            break;
        case ParkUpgrade::QueueCapacity:
            current = location.queueCapacityLevel;
            break;
        case ParkUpgrade::QueueFrequency:
            current = location.customerFrequencyLevel;
            break;
        case ParkUpgrade::Ornament: {
            auto it = location.ornamentLevels.find(ornamentName);
            // An ornament not yet bought counts as level 0. One the settings do not know has a
            // maximum of 0, so it gets no price.
            current = it == location.ornamentLevels.end() ? 0 : it->second;
            break;
        }
    }
    if (current >= MaximumLevel(upgrade, ornamentName)) return std::nullopt;
    return BasePrice(upgrade, current, ornamentName);
}

// ---- coins and progress

void GameManager::AddSoftCurrency(uint64_t amount, int locationNumber) {
    if (locationNumber < 0 || locationNumber >= static_cast<int>(progress_.locationProgressList.size())) {
        Log::Error("GameManager: coins for location " + std::to_string(locationNumber) +
                   ", which is not open");
        return;
    }
    LocationData& location = Location(locationNumber);
    location.softCurrency = SaturatingAdd(location.softCurrency, amount);
    Changed();
    // Raised after the balance is written, since listeners run before this call returns.
    EventManager::TriggerEvent(EventKind::PLAYER_SOFT_CURRENCY_UPDATED);
}

void GameManager::AddSoftCurrency(int32_t amount, int locationNumber) {
    if (amount >= 0) {
        AddSoftCurrency(static_cast<uint64_t>(amount), locationNumber);
        return;
    }
    if (locationNumber < 0 || locationNumber >= static_cast<int>(progress_.locationProgressList.size())) {
        Log::Error("GameManager: coins for location " + std::to_string(locationNumber) +
                   ", which is not open");
        return;
    }
    // A payment larger than the balance empties it; it never wraps round to a fortune.
    LocationData& location = Location(locationNumber);
    // Widened before the sign is turned, because the smallest 32-bit number has no positive twin
    // in 32 bits. A payment of 80 from a balance of 50 leaves 0.
    const uint64_t payment = static_cast<uint64_t>(-static_cast<int64_t>(amount));
    location.softCurrency -= std::min(location.softCurrency, payment);
    Changed();
    EventManager::TriggerEvent(EventKind::PLAYER_SOFT_CURRENCY_UPDATED);
}

void GameManager::AddProgress(float amount) {
    const float p = GetSpeedUpParam() * amount;
    // Written as a negated comparison so that a value that is not a number is turned away too.
    if (!(p > 0.0f) || !std::isfinite(p)) return;
    LocationData& location = CurrentLocationData();
    if (p >= 1.0f) {
        // Location points take whole numbers only: 2.7 adds 2, and 0.4 adds nothing though it
        // still counts as player experience. The cap stays below 2^64, about 1.845e19, beyond
        // which the conversion to an integer is undefined.
        const double whole = std::min(std::floor(static_cast<double>(p)), 1.8e19);
        location.locationLevelProgress =
            SaturatingAdd(location.locationLevelProgress, static_cast<uint64_t>(whole));
    }
    const auto& table = TotalLevelTable();
    auto row = table.find(currentPlayLv);
    const float need = (row == table.end() ? std::prev(table.end()) : row)->second.upgrade_exp;
    currentPlayExp += p;
    Changed();
    // With a need of 100, experience of 95 plus 12 raises the level and leaves 0, not 7.
    if (currentPlayExp >= need && currentPlayLv < std::numeric_limits<int32_t>::max()) {
        // At most one level per call; the surplus is dropped.
        ++currentPlayLv;
        currentPlayExp = 0.0f;
        // Stored before LEVEL_UP goes out, so a listener that reads the preference sees the new
        // level.
        engine::PlayerPrefs::SetInt(kLevelKey, currentPlayLv);
        EventManager::TriggerEvent(EventKind::LEVEL_UP);
        engine::PlayerPrefs::RequestFlush();
    }
    engine::PlayerPrefs::SetFloat(kExpKey, currentPlayExp);
    // Once the player's level reaches the number of level rows, the location stops levelling and
    // the progress event is no longer raised, although its points were still added above.
    if (currentPlayLv >= static_cast<int32_t>(globalSettings.levels.size())) return;
    // Looked up again instead of reusing the earlier reference: a LEVEL_UP listener may have
    // switched the location or opened one, which can move the list.
    AdvanceLocationLevel(CurrentLocationData());
    EventManager::TriggerEvent(EventKind::UPDATE_PLAYER_PROGRESS);
}

// Expects the current location, since the multiplier comes from that location's settings. It moves
// at most one level per call.
void GameManager::AdvanceLocationLevel(LocationData& location) {
    const auto& levels = globalSettings.levels;
    auto row = std::find_if(levels.begin(), levels.end(),
                            [&](const LevelParameters& l) { return l.level == location.locationLevel; });
    // Past the last authored level the location stays there and keeps counting its points.
    if (row == levels.end()) return;
    // A row of 100 points with multiplier 3 needs 300; at 320 the level rises and the extra 20 are
    // dropped.
    const uint64_t need = SaturatingMultiply(row->pointsToLevelUp,
                                             static_cast<uint64_t>(GetCurrentLocationSettings().multiplier));
    if (location.locationLevelProgress >= need) {
        ++location.locationLevel;
        location.locationLevelProgress = 0;
    }
}

// ---- purchases

int32_t* GameManager::LevelField(LocationData& location, ParkUpgrade upgrade,
                                 const std::string& ornamentName) {
    // Gives a pointer into the record, so the caller both reads and writes the level through it.
    // It must not be kept once the record may change.
    switch (upgrade) {
        case ParkUpgrade::Speed:
            return &location.slidingPeriodLevel;
        case ParkUpgrade::Ticket:
            return &location.ticketLevel;
        case ParkUpgrade::Slides:
            return &location.slidesLevel;
        case ParkUpgrade::LobbyCapacity:
            return &location.lobbyCapacityLevel;
        case ParkUpgrade::QueueCapacity:
            return &location.queueCapacityLevel;
        case ParkUpgrade::QueueFrequency:
            return &location.customerFrequencyLevel;
        case ParkUpgrade::Ornament:
            // Creates a missing entry at level 0, so a purchase that then fails still leaves one
            // behind. NextLevelPrice treats an entry of 0 and no entry alike.
            return &location.ornamentLevels.try_emplace(ornamentName, 0).first->second;
    }
    return nullptr;
}

// Takes the level already reached, whose row holds the price of the next one. A row price of 150
// in a location with multiplier 4 costs 600. Nothing is returned when a table has no row for that
// level.
std::optional<uint64_t> GameManager::BasePrice(ParkUpgrade upgrade, int32_t level,
                                               const std::string& ornamentName) const {
    const LocationSettings& s = GetCurrentLocationSettings();
    const auto m = static_cast<uint64_t>(s.multiplier);
    auto times = [m](uint64_t base) { return std::optional<uint64_t>(SaturatingMultiply(base, m)); };
    // The castle prices are signed 32-bit; a negative one is never charged as a fortune.
    auto castle = [m](int32_t base) { return std::optional<uint64_t>(base < 0 ? 0 : uint64_t(base) * m); };
    switch (upgrade) {
        case ParkUpgrade::Speed:
            if (const auto* row = s.SpeedRow(level)) return times(row->nextLevelPrice);
            return std::nullopt;
        case ParkUpgrade::Ticket:
            if (const auto* row = s.TicketRow(level)) return times(row->nextLevelPrice);
            return std::nullopt;
        case ParkUpgrade::Slides:
            if (const auto* row = s.SlidesRow(level)) return times(row->nextLevelPrice);
            return std::nullopt;
        case ParkUpgrade::LobbyCapacity:
            return castle(BalanceMath::CalculateLobbyCapacityLevelPrice(s, level));
        case ParkUpgrade::QueueCapacity:
            return castle(BalanceMath::CalculateQueueCapacityPrice(s, level));
        case ParkUpgrade::QueueFrequency:
            return castle(BalanceMath::CalculateCustomerFrequencyLevelPrice(s, level));
        case ParkUpgrade::Ornament: {
            const Ornament* ornament = s.FindOrnament(ornamentName);
            const auto* row = ornament ? LocationSettings::OrnamentRow(*ornament, level) : nullptr;
            if (row) return times(row->nextLevelPrice);
            return std::nullopt;
        }
    }
    return std::nullopt;
}

int32_t GameManager::MaximumLevel(ParkUpgrade upgrade, const std::string& ornamentName) const {
    return MaximumLevelIn(GetCurrentLocationSettings(), upgrade, ornamentName);
}

// Static and given its settings, so RepairLoaded can ask about a location that is not the current
// one. Table upgrades end at their row count: 20 rows make level 20 the last. An unknown ornament
// has a maximum of 0.
int32_t GameManager::MaximumLevelIn(const LocationSettings& s, ParkUpgrade upgrade,
                                    const std::string& ornamentName) {
    switch (upgrade) {
        case ParkUpgrade::Speed:
            return static_cast<int32_t>(s.speedLevels.size());
        case ParkUpgrade::Ticket:
            return static_cast<int32_t>(s.ticketLevels.size());
        case ParkUpgrade::Slides:
            return static_cast<int32_t>(s.slidesLevels.size());
        case ParkUpgrade::LobbyCapacity:
            return s.lobbyMaxLevel;
        case ParkUpgrade::QueueCapacity:
            return s.queueMaxLevel;
        case ParkUpgrade::QueueFrequency:
            return s.customerFrequencyMaxLevel;
        case ParkUpgrade::Ornament: {
            const Ornament* ornament = s.FindOrnament(ornamentName);
            return ornament ? static_cast<int32_t>(ornament->levels.size()) : 0;
        }
    }
    return 0;
}

bool GameManager::Upgrade(ParkUpgrade upgrade, const std::string& ornamentName, bool bIgnorePrice) {
    // Must come before LevelField, which would otherwise write an entry for the unknown name into
    // the record.
    if (upgrade == ParkUpgrade::Ornament && !GetCurrentLocationSettings().FindOrnament(ornamentName)) {
        Log::Warning("GameManager: location " + std::to_string(progress_.currentLocation) +
                     " has no ornament named '" + ornamentName + "'");
        return false;
    }
    LocationData& location = CurrentLocationData();
    int32_t* field = LevelField(location, upgrade, ornamentName);
    const int32_t current = *field;
    uint64_t price = 0;
    if (!bIgnorePrice) {
        const auto found = BasePrice(upgrade, current, ornamentName);
        // A missing price refuses the purchase just as too few coins do. A balance equal to the
        // price is enough.
        if (!found || location.softCurrency < *found) return false;
        if (current >= MaximumLevel(upgrade, ornamentName)) return false;
        price = *found;
    }
    // A free upgrade skips the price and the maximum level, so this is the one limit it meets; it
    // keeps the increment from overflowing.
    if (current == std::numeric_limits<int32_t>::max()) return false;
    *field = current + 1;
    // Cannot go below zero: the price was compared with the balance above, and it is 0 for a free
    // upgrade.
    location.softCurrency -= price;
    Changed();
    // Both events follow the level and the balance, so a listener to either sees the finished
    // purchase. The coin event is raised for a free upgrade too.
    EventManager::TriggerEvent(EventKind::PLAYER_SOFT_CURRENCY_UPDATED);
    EventManager::TriggerEvent(EventOf(upgrade));
    AnnouncePurchase(upgrade);
    return true;
}

void GameManager::AnnouncePurchase(ParkUpgrade upgrade) {
    SendDeltaEvent::NamedEvent(std::string(kUpgradeAnalyticsNames.Name(upgrade, "")));
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(upgradeSfx);
    // Capacity, frequency and ornament purchases make a sound but do not vibrate.
    const bool mainUpgrade =
        upgrade == ParkUpgrade::Speed || upgrade == ParkUpgrade::Ticket || upgrade == ParkUpgrade::Slides;
    if (mainUpgrade)
        if (VibrationsManager* haptics = VibrationsManager::Instance()) haptics->VibrateMedium();
}

// ---- locations

void GameManager::SwitchLocation(int nextLocation) {
    // Asking for the shown location again, or for one without settings, is ignored without a log
    // line or an event.
    if (nextLocation == progress_.currentLocation || nextLocation < 0 ||
        nextLocation >= static_cast<int>(locationSettings.size()))
        return;
    // Every later step indexes the record by number: a location must be opened before it is shown.
    if (nextLocation >= static_cast<int>(progress_.locationProgressList.size())) {
        Log::Error("GameManager: location " + std::to_string(nextLocation) + " is not open yet");
        return;
    }
    progress_.currentLocation = nextLocation;
    Changed();
    EventManager::TriggerEvent(EventKind::LOCATION_SWITCHED);
}

void GameManager::AddLocationProgress(int number) {
    auto& list = progress_.locationProgressList;
    // Locations without settings are refused, as the current location must have an entry in both
    // lists. Asking for one already open adds nothing.
    if (number < 0 || number >= static_cast<int>(locationSettings.size())) {
        Log::Warning("GameManager: there is no location " + std::to_string(number) + " to open");
        return;
    }
    // Every record sits at its own number: opening a later location first also opens the ones before it.
    for (int next = static_cast<int>(list.size()); next <= number; ++next)
        progress_.AddLocationProgress(next);
    Changed();
}

// The pointer leads into the record's list, so it should be used at once: opening a location or
// loading can move the entries. Null means no manager, no settings or a location not yet open.
const LocationData* GameManager::ProgressOf(const LocationSettings* settings) {
    GameManager* manager = Instance();
    if (!manager || !settings) return nullptr;
    const auto& list = manager->progress_.locationProgressList;
    const int number = settings->locationNumber;
    return number >= 0 && number < static_cast<int>(list.size()) ? &list[static_cast<size_t>(number)]
                                                                 : nullptr;
}

LocationData& GameManager::Location(int number) {
    // Throws on a number outside the list; AddSoftCurrency checks the range first and logs
    // instead.
    return progress_.locationProgressList.at(number);
}

// ---- loading and saving

void GameManager::LoadPlayerLevel() {
    // A stored level below zero is read as 0. These values come from the preferences, so they load
    // even when the save file cannot be read.
    currentPlayLv = std::max(0, engine::PlayerPrefs::GetInt(kLevelKey, 0));
    currentPlayExp = engine::PlayerPrefs::GetFloat(kExpKey, 0.0f);
    // Experience that is no amount (not a number, infinite, below zero) counts as none.
    if (!std::isfinite(currentPlayExp) || currentPlayExp < 0.0f) currentPlayExp = 0.0f;
    if (!std::isfinite(currentPlayExp) || currentPlayExp < 0.0f) currentPlayExp = 0.0f;
}

void GameManager::LoadProgress() {
    LoadPlayerLevel();
    passiveIncome = 0;
    timePassed = engine::TimeSpan();
    // Starts the autosave interval at the load, so the first change is not written at once because
    // of an old time.
    lastSaveTime_ = engine::Time::UnscaledElapsed();
    unsaved_ = false;
    std::optional<PlayerData> loaded = DataSerializer::Instance().Load(kSaveName);
    if (!loaded) {
        // A new park has no offline earnings; passiveIncome keeps the 0 set above.
        progress_ = NewGame();
        return;
    }
    progress_ = std::move(*loaded);
    // Repair comes first because the earnings look up the current location and its ticket row, and
    // a bad index there would throw.
    RepairLoaded();
    ComputeOfflineEarnings();
    SaveMigration::UpgradeEarlierLayout(progress_);
}

// A record that the rest of the park would index out of range is put right here, once.
void GameManager::RepairLoaded() {
    auto& list = progress_.locationProgressList;
    // Without at least one location every look-up of the current one would throw.
    if (list.empty()) {
        Log::Warning("GameManager: the saved park has no location; location 0 is opened anew");
        list.push_back(LocationData::Opened(0));
    }
    for (size_t i = 0; i < list.size(); ++i) {
        LocationData& location = list[i];
        if (location.locationNumber != static_cast<int32_t>(i)) {
            Log::Warning("GameManager: saved location " + std::to_string(location.locationNumber) +
                         " at place " + std::to_string(i) + " is taken as location " + std::to_string(i));
            // The place in the list wins over the saved number, because the rest of the code finds
            // a location by its index.
            location.locationNumber = static_cast<int32_t>(i);
        }
        // A level past its table (an edited save, a table made shorter) is read as the table's last, so
        // no next level is ever one past the largest number.
        const LocationSettings* settings = i < locationSettings.size() ? &locationSettings[i] : nullptr;
        // The result is kept at or above the lower bound, since std::clamp needs its limits in
        // order: an empty table gives 0, which becomes 1 for the main upgrades. Without settings
        // only the general cap applies.
        const auto most = [settings](ParkUpgrade upgrade, const std::string& name, int32_t least) {
            return settings ? std::max(least, MaximumLevelIn(*settings, upgrade, name)) : kMaxSavedLevel;
        };
        // These start at level 1, so a saved 0 becomes 1, and a saved 25 with a table of 20 rows
        // becomes 20. Ornaments below may stay at 0.
        for (ParkUpgrade upgrade :
             {ParkUpgrade::QueueFrequency, ParkUpgrade::QueueCapacity, ParkUpgrade::LobbyCapacity,
              ParkUpgrade::Speed, ParkUpgrade::Ticket, ParkUpgrade::Slides}) {
            int32_t* level = LevelField(location, upgrade, {});
            *level = std::clamp(*level, 1, most(upgrade, {}, 1));
        }
        for (auto& [name, ornamentLevel] : location.ornamentLevels) {
            // An ornament the settings no longer name keeps its entry and is only held under the
            // general cap.
            const bool known = settings && settings->FindOrnament(name);
            ornamentLevel =
                std::clamp(ornamentLevel, 0, known ? most(ParkUpgrade::Ornament, name, 0) : kMaxSavedLevel);
        }
    }
    // A location can be shown only if it has both a record and settings. With 4 saved and 3
    // configured, a saved current location of 3 falls back to 0.
    const int shown = std::min(static_cast<int>(list.size()), static_cast<int>(locationSettings.size()));
    if (progress_.currentLocation < 0 || progress_.currentLocation >= shown) {
        Log::Warning("GameManager: the saved current location " + std::to_string(progress_.currentLocation) +
                     " does not exist; showing location 0");
        progress_.currentLocation = 0;
    }
}

void GameManager::ComputeOfflineEarnings() {
    // Needs the date as loaded; SaveProgress overwrites it with the present time.
    timePassed = engine::DateTime::Now() - progress_.lastDate;
    const TicketParameters* ticket = GetCurrentLocationSettings().TicketRow(CurrentLocation().ticketLevel);
    // Only works the amount out and keeps it in passiveIncome; no coins are added here. A ticket
    // level without a row earns 0.
    passiveIncome = OfflineEarnings(timePassed, ticket ? ticket->ticketIncome : 0);
}

int64_t GameManager::OfflineEarnings(engine::TimeSpan timePassed, int32_t ticketIncome) {
    // Part minutes are dropped, so 59 seconds earn nothing. A ticket income of 10 gives 1350 for
    // 45 minutes away, and from the two-hour cap onwards stays at 3600.
    const int64_t minutes =
        std::min<int64_t>(timePassed.Ticks() / engine::TimeSpan::kTicksPerMinute, kOfflineMinutesCap);
    // A clock set back earns nothing (a negative amount would take coins away when paid).
    if (minutes <= 0) return 0;
    // At most 120 x (2^31 - 1) x 3: no overflow and nothing cut off in 64 bits.
    return std::max<int64_t>(0, minutes * int64_t{ticketIncome} * 3);
}

void GameManager::SaveProgress() {
    // Set before the write, so the file carries the moment from which the next offline earnings
    // count.
    progress_.lastDate = engine::DateTime::Now();
    DataSerializer::Instance().Save(progress_, kSaveName);
    engine::PlayerPrefs::RequestFlush();
    lastSaveTime_ = engine::Time::UnscaledElapsed();
    unsaved_ = false;
}

void GameManager::ClearData() {
    DataSerializer::Instance().Reset();
    engine::PlayerPrefs::DeleteAll();
    // The running park starts over too, so a later save cannot bring the wiped park back.
    progress_ = NewGame();
    currentPlayLv = 0;
    currentPlayExp = 0.0f;
    passiveIncome = 0;
    unsaved_ = false;
    // Raised last, when the record, level and experience are all fresh, so listeners rebuild their
    // view from the new park.
    EventManager::TriggerEvent(EventKind::LOCATION_SWITCHED);
}
