/*
 * Checks how the save layer maps game progress to stored preferences: defaults, flag and key
 * formats, saturating balances, range limits on reading, and when a write reaches the disk. The
 * tests go round SaveController on one side, setting or reading raw values through PlayerPrefs, so
 * that both directions are checked against the stored form. The disk tests open PlayerPrefs on a
 * temporary folder, save once and run a frame to get inside the coalescing window, then write, run
 * one more frame and read the file through a separate PreferenceStore. That read comes before
 * PlayerPrefs::Close, so closing cannot stand in for the flush being tested.
 */
#include <limits>
#include <string>

#include "engine/core/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "game/SaveController.h"
#include "tests/TestWorld.h"
#include "tests/engine/storage/TempFolder.h"

namespace {

using engine::PlayerPrefs;

class SaveData : public TestWorld {};

TEST_F(SaveData, AFreshInstallReadsTheDefaults) {
    const SaveSettings s = SaveController::Load();
    EXPECT_EQ(s.TotalTrackLevel, 1);
    EXPECT_EQ(s.TotalRaceAmount, 0);
    EXPECT_FALSE(s.IsTutorialPassed);
    EXPECT_TRUE(s.IsMusicEnabled && s.IsSoundEnabled && s.IsVibrationEnabled);
    EXPECT_EQ(SaveController::GetPointCount(), 0);
    EXPECT_EQ(SaveController::GetTrophyCount(), 0);
    // Upgrade levels start at 1, not 0, for each of the three upgrades.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(SaveController::GetUpgradeLevel(i), 1);
    EXPECT_EQ(SaveController::GetDefaultSkinIndex(), 0);
    EXPECT_EQ(SaveController::GetDefaultSkinTubeIndex(), 0);
    EXPECT_TRUE(SaveController::GetAdsEnabled());
    EXPECT_EQ(SaveController::GetLastIronTubeUseTime().Ticks(), 0);
}

TEST_F(SaveData, OnlyOneIsTrueForFlagsButAnyNonZeroTurnsAdsOff) {
    // The same stored 2 is read in two ways: a flag is true only for exactly 1, so music goes off,
    // while the ads key counts as set for a value other than 0.
    PlayerPrefs::SetInt(SaveController::IsMusicEnabledKey, 2);
    PlayerPrefs::SetInt(SaveController::IsTutorialPassedKey, 1);
    PlayerPrefs::SetInt(SaveController::AdsDisabledKey, 2);
    const SaveSettings s = SaveController::Load();
    EXPECT_FALSE(s.IsMusicEnabled);
    EXPECT_TRUE(s.IsTutorialPassed);
    EXPECT_FALSE(SaveController::GetAdsEnabled());
    // Enabling has to undo the odd 2 as well, not just a 1 written by DisableAds.
    SaveController::EnableAds();
    EXPECT_TRUE(SaveController::GetAdsEnabled());
}

TEST_F(SaveData, SaveWritesFlagsAsOneOrZero) {
    SaveSettings s;
    s.TotalTrackLevel = 7;
    s.IsSoundEnabled = false;
    SaveController::Save(s);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalTrackLevel", 0), 7);
    // The fallback of -1 tells a written 0 from a key that was never written. Music was not
    // touched above, so its 1 comes from the default of SaveSettings.
    EXPECT_EQ(PlayerPrefs::GetInt("IsSoundEnabled", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("IsMusicEnabled", -1), 1);
    EXPECT_EQ(SaveController::GetTotalTrackLevel(), 7);
}

TEST_F(SaveData, BalancesAreExactAndSaturate) {
    struct Case {
        int start, add, subtract, expected;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    // 30 - 50 stops at 0, and kMax - 5 + 100 stops at kMax instead of overflowing. 16777216 is
    // 2^24, past which a float can no longer hold every integer, so 16777217 shows that the sum is
    // not made in float. Subtracting -10 from kMax would raise it, so it needs the upper limit
    // too.
    for (Case c : {Case{30, 0, 50, 0}, Case{16777216, 1, 0, 16777217}, Case{kMax - 5, 100, 0, kMax},
                   Case{kMax, 0, -10, kMax}, Case{123456789, 0, 1, 123456788}}) {
        PlayerPrefs::SetInt(SaveController::PointCountKey, c.start);
        PlayerPrefs::SetInt(SaveController::TrophyCountKey, c.start);
        // An add of 0 selects the subtraction, which is how the last two cases and the first reach
        // SubtractPoints and SubtractTrophies.
        int points = c.add ? SaveController::AddPoints(c.add) : SaveController::SubtractPoints(c.subtract);
        int trophies =
            c.add ? SaveController::AddTrophies(c.add) : SaveController::SubtractTrophies(c.subtract);
        EXPECT_EQ(points, c.expected) << c.start;
        EXPECT_EQ(trophies, c.expected) << c.start;
        EXPECT_EQ(SaveController::GetPointCount(), c.expected);
    }
}

TEST_F(SaveData, KeysAndUpgradeIndexesFollowTheTable) {
    // One call writes two keys: one for the skin and one for the skin with its tube. Tube 1 of the
    // same skin stays locked.
    SaveController::SaveUnlockedSkin(3, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("SkinUnlocked[3]", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("SkinTubeUnlocked[3][0]", 0), 1);
    EXPECT_TRUE(SaveController::IsSkinTubeUnlocked(3, 0));
    EXPECT_FALSE(SaveController::IsSkinTubeUnlocked(3, 1));

    // Valid upgrade indexes are 0 to 2. Writing index 3 must not spill into the speed key, and
    // reading it gives the starting level of 1, not the 9.
    SaveController::SetUpgradeLevel(3, 9);
    EXPECT_FALSE(PlayerPrefs::HasKey("UpgradeSpeedLevel"));
    EXPECT_EQ(SaveController::GetUpgradeLevel(3), 1);
    SaveController::SetUpgradeLevel(2, 5);
    EXPECT_EQ(PlayerPrefs::GetInt("UpgradePointsLevel", 0), 5);

    // Despite the flag-like name the number itself is kept, so 7 comes back as 7.
    SaveController::SetTutorialTextShown(7);
    EXPECT_EQ(SaveController::IsTutorialTextShown(), 7);
}

TEST_F(SaveData, IronTubeTimeIsLocalTicksAndBadTextReadsAsYearOne) {
    // A fixed clock makes the calls to Now() below agree with the time that was stored; with a
    // running clock the ticks would differ.
    engine::DateTime::SetClock([] { return engine::DateTime(2026, 12, 23, 12, 0, 0).Ticks(); });
    SaveController::SetIronTubeAsUsed();
    const std::string stored = PlayerPrefs::GetString(SaveController::LastIronTubeUseTimeKey);
    EXPECT_EQ(stored, std::to_string(engine::DateTime::Now().Ticks()));
    EXPECT_EQ(SaveController::GetLastIronTubeUseTime().Ticks(), engine::DateTime::Now().Ticks());
    // The whole text must be a non-negative number that fits: "12x" is not cut down to 12, "-5" is
    // refused for its sign, and the twenty nines are too large for 64 bits. Each reads as 0 ticks.
    for (const char* bad : {"", "abc", "12x", "-5", "99999999999999999999"}) {
        PlayerPrefs::SetString(SaveController::LastIronTubeUseTimeKey, bad);
        EXPECT_EQ(SaveController::GetLastIronTubeUseTime().Ticks(), 0) << bad;
    }
    // The clock is set through a static call, so it is put back for code that runs after this
    // test.
    engine::DateTime::ResetClock();
}

TEST_F(SaveData, ResetRemovesParkKeysAndSavesDefaults) {
    // A key SaveController has no constant for in these tests, standing for the park's data: a
    // reset must clear more than the race's own values.
    PlayerPrefs::SetInt("LAGOONA_USER_LEVEL_KEY", 12);
    PlayerPrefs::SetInt(SaveController::TotalTrackLevelKey, 30);
    const SaveSettings s = SaveController::ResetSave();
    EXPECT_FALSE(PlayerPrefs::HasKey("LAGOONA_USER_LEVEL_KEY"));
    EXPECT_EQ(s.TotalTrackLevel, 1);
    // The fallback is 0, so a 1 here proves the default was written back and not merely assumed by
    // the reader.
    EXPECT_EQ(PlayerPrefs::GetInt(SaveController::TotalTrackLevelKey, 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveController::IsVibrationEnabledKey, 0), 1);
}

TEST_F(SaveData, ImmediateWritesReachTheDiskBeforeTheFrameEnds) {
    engine::storage_test::TempFolder folder;
    PlayerPrefs::Open(folder.Path());
    PlayerPrefs::Save();
    RunFrames(1);  // the coalescing window starts
    SaveController::AddPoints(250);
    SaveController::SaveDefaultSkin(2, 1);
    RunFrames(1);
    engine::PreferenceStore onDisk(folder.Path());
    EXPECT_EQ(onDisk.GetInt(SaveController::PointCountKey, 0), 250);
    EXPECT_EQ(onDisk.GetInt(SaveController::DefaultSkinIndexKey, 0), 2);
    PlayerPrefs::Close();
}

// Every write the race makes the moment something changes is in the file when that frame ends. The wall
// clock stands still, so the once-a-second coalesced save never stands in for a missing one.
TEST_F(SaveData, EveryImmediateWriteIsOnDiskWhenItsFrameEnds) {
    using S = SaveController;
    // The expected numbers build on the balances of 100 set in the loop: 100 + 250 = 350, 100 - 30
    // = 70, 100 + 40 = 140 and 100 - 60 = 40. A new method that must be on disk at once needs a
    // row here. The lambdas capture nothing, so they convert to plain function pointers.
    const struct {
        const char* what;
        void (*write)();
        std::string key;
        int onDisk;
    } cases[] = {
        {"points added", [] { S::AddPoints(250); }, S::PointCountKey, 350},
        {"points spent", [] { S::SubtractPoints(30); }, S::PointCountKey, 70},
        {"trophies added", [] { S::AddTrophies(40); }, S::TrophyCountKey, 140},
        {"trophies spent", [] { S::SubtractTrophies(60); }, S::TrophyCountKey, 40},
        {"speed level", [] { S::SetUpgradeLevel(0, 7); }, S::UpgradeSpeedLevelKey, 7},
        {"boost level", [] { S::SetUpgradeLevel(1, 8); }, S::UpgradeBoostLevelKey, 8},
        {"points level", [] { S::SetUpgradeLevel(2, 9); }, S::UpgradePointsLevelKey, 9},
        {"skin bought", [] { S::SaveUnlockedSkin(3, 2); }, S::SkinTubeUnlockedKey(3, 2), 1},
        {"skin chosen", [] { S::SaveDefaultSkin(4, 1); }, S::DefaultSkinTubeIndexKey, 1},
        {"daily skin", [] { S::SetDailySkinUsed(); }, S::DailySkinUsedKey, 1},
        {"ads off", [] { S::DisableAds(); }, S::AdsDisabledKey, 1},
        {"reminder shown", [] { S::SetTutorialToolTipShown(1); }, S::UpgradeToolTipShownKey, 1},
        {"tip shown", [] { S::SetTutorialTextShown(1); }, S::UpgradeTextShownKey, 1},
    };
    for (const auto& c : cases) {
        // Each case starts from a reset world and an empty folder, so a value saved by an earlier
        // row cannot satisfy a later one.
        ResetAll();
        engine::storage_test::TempFolder folder;
        PlayerPrefs::Open(folder.Path());
        PlayerPrefs::SetInt(S::PointCountKey, 100);
        PlayerPrefs::SetInt(S::TrophyCountKey, 100);
        PlayerPrefs::Save();
        engine::Application::SetWallClock([] { return 100.0; });
        RunFrames(1);
        c.write();
        RunFrames(1);
        engine::PreferenceStore onDisk(folder.Path(), engine::PreferenceStore::Access::Peek);
        // None of the rows expects -1, so a key missing from the file fails too.
        EXPECT_EQ(onDisk.GetInt(c.key, -1), c.onDisk) << c.what;
        PlayerPrefs::Close();
    }
    // The iron tube's time is text.
    ResetAll();
    // Declared before Open and still in scope at Close, so the folder outlasts its use by
    // PlayerPrefs.
    engine::storage_test::TempFolder folder;
    PlayerPrefs::Open(folder.Path());
    PlayerPrefs::Save();
    engine::Application::SetWallClock([] { return 100.0; });
    RunFrames(1);
    S::SetIronTubeAsUsed();
    RunFrames(1);
    // Only the key's presence is checked, as the stored text depends on the clock, which this test
    // does not fix.
    EXPECT_TRUE(engine::PreferenceStore(folder.Path(), engine::PreferenceStore::Access::Peek)
                    .HasKey(S::LastIronTubeUseTimeKey));
    PlayerPrefs::Close();
}

TEST_F(SaveData, SavingTheSettingsWritesThemToDiskByTheEndOfTheFrame) {
    engine::storage_test::TempFolder folder;
    PlayerPrefs::Open(folder.Path());
    PlayerPrefs::Save();
    RunFrames(1);  // inside the coalescing window: only a requested flush reaches the disk now
    // Both changed fields differ from the defaults of 1 and true, so defaults left on disk would
    // not pass.
    SaveSettings s;
    s.TotalTrackLevel = 3;
    s.IsMusicEnabled = false;
    SaveController::Save(s);
    RunFrames(1);
    engine::PreferenceStore onDisk(folder.Path());
    EXPECT_EQ(onDisk.GetInt(SaveController::TotalTrackLevelKey, 0), 3);
    EXPECT_EQ(onDisk.GetInt(SaveController::IsMusicEnabledKey, -1), 0);
    PlayerPrefs::Close();
}

}  // namespace

namespace {

TEST_F(SaveData, SavedCountsAreReadWithinTheirRange) {
    struct Case {
        const char* key;
        int saved;
        // A plain function pointer lets static getters and captureless lambdas share the table;
        // the lambdas pick a field of Load() or pass an upgrade index.
        int (*read)();
        int expected;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    // The lower limit is 0 for balances, race count and skin index, but 1 for track and upgrade
    // levels. Points may go up to the largest int, while the track level and race count stop at
    // their own limits, kMaxLevel and kMaxCount.
    const Case cases[] = {
        {SaveController::PointCountKey, -50, SaveController::GetPointCount, 0},
        {SaveController::TrophyCountKey, std::numeric_limits<int>::min(), SaveController::GetTrophyCount, 0},
        {SaveController::PointCountKey, kMax, SaveController::GetPointCount, kMax},
        {SaveController::TotalTrackLevelKey, 0, SaveController::GetTotalTrackLevel, 1},
        {SaveController::TotalTrackLevelKey, kMax, SaveController::GetTotalTrackLevel,
         SaveController::kMaxLevel},
        {SaveController::TotalRaceAmountKey, kMax, [] { return SaveController::Load().TotalRaceAmount; },
         SaveController::kMaxCount},
        {SaveController::TotalRaceAmountKey, -1, [] { return SaveController::Load().TotalRaceAmount; }, 0},
        {SaveController::UpgradeSpeedLevelKey, -7, [] { return SaveController::GetUpgradeLevel(0); }, 1},
        {SaveController::DefaultSkinIndexKey, -2, SaveController::GetDefaultSkinIndex, 0},
    };
    for (const Case& c : cases) {
        // Written straight to PlayerPrefs, past SaveController's setters, so the limit has to be
        // applied when the value is read.
        PlayerPrefs::SetInt(c.key, c.saved);
        EXPECT_EQ(c.read(), c.expected) << c.key << " saved as " << c.saved;
    }
}

}  // namespace
