#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/DateTime.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Ref.h"
#include "game/PersistentInstance.h"
#include "park/sim/GlobalSettings.h"
#include "park/sim/LevelExpClass.h"
#include "park/sim/LocationSettings.h"
#include "park/sim/PlayerData.h"

// The seven things a location sells, one level at a time.
enum class ParkUpgrade { Speed, Ticket, Slides, LobbyCapacity, QueueCapacity, QueueFrequency, Ornament };
// As the bot's log lines and the park report name them.
inline constexpr engine::EnumTable kParkUpgradeNames(std::array<std::pair<std::string_view, ParkUpgrade>, 7>{{
    {"speed", ParkUpgrade::Speed},
    {"ticket", ParkUpgrade::Ticket},
    {"slides", ParkUpgrade::Slides},
    {"lobby capacity", ParkUpgrade::LobbyCapacity},
    {"line capacity", ParkUpgrade::QueueCapacity},
    {"visitor frequency", ParkUpgrade::QueueFrequency},
    {"ornament", ParkUpgrade::Ornament},
}});

// The single owner of the park's progress: coins per location, upgrade and
// ornament levels, the current location, and the player's level and
// experience. Every change goes through it and is announced on the park's
// event bus. The first manager survives scene loads; later copies remove
// themselves after reading the preferences.
class GameManager : public PersistentInstance<GameManager> {
  public:
    static constexpr const char* kLevelKey = "LAGOONA_USER_LEVEL_KEY";
    static constexpr const char* kExpKey = "LAGOONA_USER_EXP_KEY";
    static constexpr const char* kSaveName = "data";
    static constexpr int kOfflineMinutesCap = 120;
    // Beyond the save on pause and quit, so a crash loses at most this much play.
    static constexpr double kAutosaveSeconds = 60.0;
    // Saved levels of a location without settings are read within this.
    static constexpr int32_t kMaxSavedLevel = 1000000;

    // Editor values.
    GlobalSettings globalSettings;
    std::vector<LocationSettings> locationSettings;  // index = location number
    engine::AudioClipPtr upgradeSfx;

    // Offline earnings found at load, before the location multiplier.
    // 64-bit: two hours of a rich location's tickets pass 2^31.
    int64_t passiveIncome = 0;
    engine::TimeSpan timePassed;

    // The park's record, or defaults while no park has been opened.
    static PlayerData& CurrentPlayerData();
    // Reads data/park/: the global settings and one file per location.
    void LoadBalance();

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Queries; all on the current location unless a number is passed.
    const PlayerData& progress() const { return progress_; }
    static int32_t CurrentPlayLv() { return currentPlayLv; }
    static float CurrentPlayExp() { return currentPlayExp; }
    int32_t level() const { return currentPlayLv; }
    int32_t currentLocationNumber() const { return progress_.currentLocation; }
    uint64_t softCurrency() const;
    uint64_t SoftCurrencyOf(int locationNumber) const;
    const LocationData& CurrentLocation() const;
    // The saved progress of a scene's location; null without a park or for a number past the saves.
    static const LocationData* ProgressOf(const LocationSettings* settings);
    const LocationSettings& GetCurrentLocationSettings() const;
    const LocationSettings& GetCertainLocationSettings(int number) const;
    const GlobalSettings& GetGlobalSettings() const { return globalSettings; }
    float GetSpeedUpParam() const;
    static int32_t GetLevelUpExpNeed();
    static const std::map<int32_t, LevelExpClass>& TotalLevelTable() {
        return LevelExpClass::TotalLevelTable();
    }
    // Price of the next level on the current location, or nothing at the maximum.
    std::optional<uint64_t> NextLevelPrice(ParkUpgrade upgrade, const std::string& ornamentName = {}) const;

    // Coins saturate at both ends instead of wrapping.
    void AddSoftCurrency(uint64_t amount, int locationNumber);
    void AddSoftCurrency(int32_t amount, int locationNumber);
    void AddProgress(float amount);

    void UpgradeSpeed(bool bIgnorePrice) { Upgrade(ParkUpgrade::Speed, {}, bIgnorePrice); }
    void UpgradeTicket(bool bIgnorePrice) { Upgrade(ParkUpgrade::Ticket, {}, bIgnorePrice); }
    void UpgradeSlides(bool bIgnorePrice) { Upgrade(ParkUpgrade::Slides, {}, bIgnorePrice); }
    void UpgradeLobbyCapacity(bool bIgnorePrice) { Upgrade(ParkUpgrade::LobbyCapacity, {}, bIgnorePrice); }
    void UpgradeQueueCapacity(bool bIgnorePrice) { Upgrade(ParkUpgrade::QueueCapacity, {}, bIgnorePrice); }
    void UpgradeQueueFrequency(bool bIgnorePrice) { Upgrade(ParkUpgrade::QueueFrequency, {}, bIgnorePrice); }
    void UpgradeOrnament(const std::string& ornamentName, bool bIgnorePrice) {
        Upgrade(ParkUpgrade::Ornament, ornamentName, bIgnorePrice);
    }
    // True when the level was bought.
    bool Upgrade(ParkUpgrade upgrade, const std::string& ornamentName, bool bIgnorePrice);

    void SwitchLocation(int nextLocation);
    // Opens a location's record, and those of the locations before it that are not open yet.
    void AddLocationProgress(int number);

    // Coins earned while away: whole minutes (at most two hours) × ticket income × 3; nothing if the clock
    // went back.
    static int64_t OfflineEarnings(engine::TimeSpan timePassed, int32_t ticketIncome);

    void LoadProgress();
    void SaveProgress();
    void ClearData();

    // Sets the provider of the park's sound and vibration switches in the current engine context.
    static void ProvideFeedbackSwitches();

  private:
    LocationData& Location(int number);
    LocationData& CurrentLocationData() { return Location(progress_.currentLocation); }
    int32_t* LevelField(LocationData& location, ParkUpgrade upgrade, const std::string& ornamentName);
    std::optional<uint64_t> BasePrice(ParkUpgrade upgrade, int32_t level,
                                      const std::string& ornamentName) const;
    int32_t MaximumLevel(ParkUpgrade upgrade, const std::string& ornamentName) const;
    static int32_t MaximumLevelIn(const LocationSettings& s, ParkUpgrade upgrade,
                                  const std::string& ornamentName);
    void AnnouncePurchase(ParkUpgrade upgrade);
    static void LoadPlayerLevel();
    void ComputeOfflineEarnings();
    void RepairLoaded();
    void AdvanceLocationLevel(LocationData& location);
    void Changed() { unsaved_ = true; }

    PlayerData progress_;
    double lastSaveTime_ = 0.0;
    bool unsaved_ = false;

    static constexpr engine::ContextValue<int32_t, struct GameManagerPlayLevel> currentPlayLv{};
    static constexpr engine::ContextValue<float, struct GameManagerPlayExp> currentPlayExp{};
};
