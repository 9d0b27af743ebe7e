#pragma once

#include <string>

#include "engine/core/DateTime.h"
#include "game/SaveSettings.h"

// The race mode's keys in the preference store. Balances, upgrade levels,
// skins, the daily skin, the iron-tube time, the ads switch and the tutorial
// markers are written the moment they change and reach the disk before the
// frame ends; the six general keys are written by Save.
class SaveController {
  public:
    static constexpr const char* TotalTrackLevelKey = "TotalTrackLevel";
    static constexpr const char* TotalRaceAmountKey = "TotalRaceAmount";
    static constexpr const char* IsTutorialPassedKey = "IsTutorialPassed";
    static constexpr const char* IsMusicEnabledKey = "IsMusicEnabled";
    static constexpr const char* IsSoundEnabledKey = "IsSoundEnabled";
    static constexpr const char* IsVibrationEnabledKey = "IsVibrationEnabled";
    static constexpr const char* PointCountKey = "PointCount";
    static constexpr const char* TrophyCountKey = "TrophyCount";
    static constexpr const char* UpgradeSpeedLevelKey = "UpgradeSpeedLevel";
    static constexpr const char* UpgradeBoostLevelKey = "UpgradeBoostLevel";
    static constexpr const char* UpgradePointsLevelKey = "UpgradePointsLevel";
    static constexpr const char* DefaultSkinIndexKey = "DefaultSkinIndex";
    static constexpr const char* DefaultSkinTubeIndexKey = "DefaultSkinTubeIndex";
    static constexpr const char* DailySkinUsedKey = "DailySkinUsed";
    static constexpr const char* LastIronTubeUseTimeKey = "LastIronTubeUseTime";
    static constexpr const char* AdsDisabledKey = "adsDisabledKey";
    static constexpr const char* NeverShowRateUsKey = "NeverShowRateUs";
    static constexpr const char* UpgradeToolTipShownKey = "UpgradeToolTipShown";
    static constexpr const char* UpgradeTextShownKey = "UpgradeTextShown";
    static constexpr const char* SelectedSkinIndexKey = "SelectedSkinIndex";

    static constexpr bool isHardSaveReset = true;
    // Saved counts are read back within these (balances within 0 and the int
    // maximum), so a hand-edited or damaged save cannot push a count past the
    // int range or show negative points.
    static constexpr int kMaxCount = 999999999;
    static constexpr int kMaxLevel = 1000000;

    static std::string SkinUnlockedKey(int skinIndex);
    static std::string SkinTubeUnlockedKey(int skinIndex, int tubeIndex);

    static SaveSettings Load();
    static void Save(const SaveSettings& settings);
    static int GetTotalTrackLevel();

    static void SaveUnlockedSkin(int skinIndex, int tubeIndex);
    static bool IsSkinUnlocked(int skinIndex);
    static bool IsSkinTubeUnlocked(int skinIndex, int tubeIndex);
    static void SaveDefaultSkin(int skinIndex, int tubeIndex);
    static int GetDefaultSkinIndex();
    static int GetDefaultSkinTubeIndex();
    static bool IsDailySkinUsed();
    static void SetDailySkinUsed();
    static void SetIronTubeAsUsed();
    static engine::DateTime GetLastIronTubeUseTime();

    static int GetUpgradeLevel(int index);
    static void SetUpgradeLevel(int index, int level);

    // Balances are exact integers and saturate at the largest int.
    static int GetPointCount();
    static int AddPoints(int count);
    static int SubtractPoints(int count);
    static int GetTrophyCount();
    static int AddTrophies(int count);
    static int SubtractTrophies(int count);

    static void EnableAds();
    static void DisableAds();
    static bool GetAdsEnabled();
    static bool IsNeverShowRateUs();
    static void SetNeverShowRateUs();
    static int IsTutorialToolTipShown();
    static void SetTutorialToolTipShown(int value);
    static int IsTutorialTextShown();
    static void SetTutorialTextShown(int value);

    static SaveSettings ResetSave();

  private:
    static bool GetFlag(const std::string& key, int missing);
    static void SetDurable(const std::string& key, int value);
    static const char* UpgradeKey(int index);
};
