/*
 * Keeps the player's progress, options and balances in PlayerPrefs under fixed keys. Load and Save
 * carry the SaveSettings record as a whole, while skins, upgrades, points, trophies and the
 * remaining flags are read and written one by one and are not part of that record. Numbers are
 * mostly bounded when read, so a damaged or edited value comes back in range; balances are also
 * bounded before they are written.
 */
#include "game/SaveController.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/storage/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

// Takes a 64-bit sum so that the addition itself cannot overflow: 2147483647 + 10 gives
// 2147483647, and a negative sum gives 0.
int Saturate(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

// Only the answer is clamped; the stored value stays as it was.
int ReadClamped(const char* key, int missing, int min, int max) {
    return std::clamp(PlayerPrefs::GetInt(key, missing), min, max);
}

}  // namespace

std::string SaveController::SkinUnlockedKey(int skinIndex) {
    return "SkinUnlocked[" + std::to_string(skinIndex) + "]";
}

// Skin 2 with tube 0 gives "SkinTubeUnlocked[2][0]". Saves already on a device hold these names,
// so a changed format would lose their unlocks.
std::string SaveController::SkinTubeUnlockedKey(int skinIndex, int tubeIndex) {
    return "SkinTubeUnlocked[" + std::to_string(skinIndex) + "][" + std::to_string(tubeIndex) + "]";
}

// Exactly 1 means set; any other stored number reads as false. The second argument decides for a
// key not yet written.
bool SaveController::GetFlag(const std::string& key, int missing) {
    return PlayerPrefs::GetInt(key, missing) == 1;
}

void SaveController::SetDurable(const std::string& key, int value) {
    PlayerPrefs::SetInt(key, value);
    PlayerPrefs::RequestFlush();
}

SaveSettings SaveController::Load() {
    SaveSettings s;
    s.TotalTrackLevel = GetTotalTrackLevel();
    s.TotalRaceAmount = ReadClamped(TotalRaceAmountKey, 0, 0, kMaxCount);
    // On a first run the tutorial is still to be played, while music, sound and vibration start
    // switched on.
    s.IsTutorialPassed = GetFlag(IsTutorialPassedKey, 0);
    s.IsMusicEnabled = GetFlag(IsMusicEnabledKey, 1);
    s.IsSoundEnabled = GetFlag(IsSoundEnabledKey, 1);
    s.IsVibrationEnabled = GetFlag(IsVibrationEnabledKey, 1);
    return s;
}

// Writes the record's numbers as they are; the bounds are applied when they are read back.
void SaveController::Save(const SaveSettings& s) {
    PlayerPrefs::SetInt(TotalTrackLevelKey, s.TotalTrackLevel);
    PlayerPrefs::SetInt(TotalRaceAmountKey, s.TotalRaceAmount);
    PlayerPrefs::SetInt(IsTutorialPassedKey, s.IsTutorialPassed ? 1 : 0);
    PlayerPrefs::SetInt(IsMusicEnabledKey, s.IsMusicEnabled ? 1 : 0);
    PlayerPrefs::SetInt(IsSoundEnabledKey, s.IsSoundEnabled ? 1 : 0);
    PlayerPrefs::SetInt(IsVibrationEnabledKey, s.IsVibrationEnabled ? 1 : 0);
    // On disk by the end of the frame, in the one write that frame makes with whatever else changed in it.
    PlayerPrefs::RequestFlush();
}

int SaveController::GetTotalTrackLevel() {
    return ReadClamped(TotalTrackLevelKey, 1, 1, kMaxLevel);
}

// Unlocking a tube unlocks its skin too. The flush requested by the second write covers both keys.
void SaveController::SaveUnlockedSkin(int skinIndex, int tubeIndex) {
    PlayerPrefs::SetInt(SkinUnlockedKey(skinIndex), 1);
    SetDurable(SkinTubeUnlockedKey(skinIndex, tubeIndex), 1);
}

bool SaveController::IsSkinUnlocked(int skinIndex) {
    return GetFlag(SkinUnlockedKey(skinIndex), 0);
}

bool SaveController::IsSkinTubeUnlocked(int skinIndex, int tubeIndex) {
    return GetFlag(SkinTubeUnlockedKey(skinIndex, tubeIndex), 0);
}

void SaveController::SaveDefaultSkin(int skinIndex, int tubeIndex) {
    PlayerPrefs::SetInt(DefaultSkinIndexKey, skinIndex);
    SetDurable(DefaultSkinTubeIndexKey, tubeIndex);
}

int SaveController::GetDefaultSkinIndex() {
    return ReadClamped(DefaultSkinIndexKey, 0, 0, kMaxLevel);
}
int SaveController::GetDefaultSkinTubeIndex() {
    return ReadClamped(DefaultSkinTubeIndexKey, 0, 0, kMaxLevel);
}

bool SaveController::IsDailySkinUsed() {
    return GetFlag(DailySkinUsedKey, 0);
}
void SaveController::SetDailySkinUsed() {
    SetDurable(DailySkinUsedKey, 1);
}

void SaveController::SetIronTubeAsUsed() {
    // The tick count is kept as text because it is too large for an int preference.
    PlayerPrefs::SetString(LastIronTubeUseTimeKey, std::to_string(engine::DateTime::Now().Ticks()));
    PlayerPrefs::RequestFlush();
}

engine::DateTime SaveController::GetLastIronTubeUseTime() {
    const std::string text = PlayerPrefs::GetString(LastIronTubeUseTimeKey, "");
    int64_t ticks = 0;
    // Parsing stops at the first character that is not a digit without reporting an error:
    // "123abc" gives 123 with the end at "a". Hence the check below that the whole text was used.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // Anything unreadable, or outside the calendar, counts as the first instant of year 1.
    if (error != std::errc() || end != text.data() + text.size() || ticks < 0 ||
        ticks > engine::DateTime::MaxValue().Ticks())
        ticks = 0;
    // The stored ticks do not say which kind of time they are, so the local kind is given back
    // here.
    return engine::DateTime(ticks, engine::DateTimeKind::Local);
}

// Null marks an index with no upgrade: reading its level then gives 1 and setting it does nothing.
const char* SaveController::UpgradeKey(int index) {
    switch (index) {
        case 0:
            return UpgradeSpeedLevelKey;
        case 1:
            return UpgradeBoostLevelKey;
        case 2:
            return UpgradePointsLevelKey;
        default:
            return nullptr;
    }
}

int SaveController::GetUpgradeLevel(int index) {
    const char* key = UpgradeKey(index);
    return key ? ReadClamped(key, 1, 1, kMaxLevel) : 1;
}

void SaveController::SetUpgradeLevel(int index, int level) {
    if (const char* key = UpgradeKey(index)) SetDurable(key, level);
}

int SaveController::GetPointCount() {
    return ReadClamped(PointCountKey, 0, 0, std::numeric_limits<int>::max());
}

int SaveController::AddPoints(int count) {
    // One operand is widened before the addition, so the sum is made in 64 bits.
    const int balance = Saturate(int64_t{GetPointCount()} + count);
    SetDurable(PointCountKey, balance);
    return balance;
}

// Taking more than there is empties the balance instead of failing: 30 less 50 leaves 0. A caller
// selling something must compare the price with GetPointCount first.
int SaveController::SubtractPoints(int count) {
    const int balance = Saturate(std::max<int64_t>(int64_t{GetPointCount()} - count, 0));
    SetDurable(PointCountKey, balance);
    return balance;
}

int SaveController::GetTrophyCount() {
    return ReadClamped(TrophyCountKey, 0, 0, std::numeric_limits<int>::max());
}

int SaveController::AddTrophies(int count) {
    const int balance = Saturate(int64_t{GetTrophyCount()} + count);
    SetDurable(TrophyCountKey, balance);
    return balance;
}

// Stops at zero as the points do, and returns the new balance.
int SaveController::SubtractTrophies(int count) {
    const int balance = Saturate(std::max<int64_t>(int64_t{GetTrophyCount()} - count, 0));
    SetDurable(TrophyCountKey, balance);
    return balance;
}

void SaveController::EnableAds() {
    SetDurable(AdsDisabledKey, 0);
}
void SaveController::DisableAds() {
    SetDurable(AdsDisabledKey, 1);
}
// The key holds the opposite of the answer: ads are on while it is absent or 0, and any other
// number turns them off.
bool SaveController::GetAdsEnabled() {
    return PlayerPrefs::GetInt(AdsDisabledKey, 0) == 0;
}

bool SaveController::IsNeverShowRateUs() {
    return GetFlag(NeverShowRateUsKey, 0);
}
void SaveController::SetNeverShowRateUs() {
    PlayerPrefs::SetInt(NeverShowRateUsKey, 1);
}

// Gives the stored number itself, not a yes or no; 0 when nothing was stored.
int SaveController::IsTutorialToolTipShown() {
    return PlayerPrefs::GetInt(UpgradeToolTipShownKey, 0);
}
void SaveController::SetTutorialToolTipShown(int value) {
    SetDurable(UpgradeToolTipShownKey, value);
}
int SaveController::IsTutorialTextShown() {
    return PlayerPrefs::GetInt(UpgradeTextShownKey, 0);
}
void SaveController::SetTutorialTextShown(int value) {
    SetDurable(UpgradeTextShownKey, value);
}

// Without a hard reset only the record's own keys go back to their defaults; skins, upgrades and
// balances stay. The caller should go on with the returned record, since saving an old one would
// bring its values back.
SaveSettings SaveController::ResetSave() {
    // This clears every preference, and has to come before Save or the defaults would be deleted
    // with the rest.
    if (isHardSaveReset) PlayerPrefs::DeleteAll();
    SaveSettings defaults;
    Save(defaults);
    return defaults;
}
