/*
 * Checks how save data is upgraded in place from an earlier layout. The player's level and
 * progress move into the first location, and legacy ornament fields move into each location's own
 * map of levels. A moved value is cleared at its source, which is why a second run leaves newer
 * progress alone. The tests build the data in memory, run the upgrade and compare both source and
 * target.
 */
#include "park/sim/SaveMigration.h"

#include <gtest/gtest.h>

namespace {

// The second record lets a test see that a change lands in the intended location only.
PlayerData TwoLocations() {
    PlayerData data;
    data.AddLocationProgress(0);
    data.AddLocationProgress(1);
    return data;
}

TEST(SaveMigration, PlayerLevelMovesIntoTheFirstLocationOnce) {
    PlayerData data = TwoLocations();
    data.level = 5;
    data.levelProgress = 30;
    // Must survive the upgrade: the player's level goes to location 0 alone.
    data.locationProgressList[1].locationLevel = 9;

    SaveMigration::UpgradeEarlierLayout(data);
    EXPECT_EQ(data.level, 0);
    EXPECT_EQ(data.levelProgress, 0u);
    EXPECT_EQ(data.locationProgressList[0].locationLevel, 5);
    EXPECT_EQ(data.locationProgressList[0].locationLevelProgress, 30u);
    EXPECT_EQ(data.locationProgressList[1].locationLevel, 9);

    // The next load finds level 0 and must not copy again over later progress.
    data.locationProgressList[0].locationLevel = 7;
    // Comparing the whole data catches any change made by the second run, not just a level set
    // back from 7.
    const PlayerData before = data;
    SaveMigration::UpgradeEarlierLayout(data);
    EXPECT_EQ(data, before);
}

TEST(SaveMigration, LevelZeroOrBelowIsNotAnEarlierLayout) {
    for (const int32_t level : {0, -3}) {
        PlayerData data = TwoLocations();
        data.level = level;
        // Progress stays as well: without a positive level, nothing is moved or cleared.
        data.levelProgress = 44;
        data.locationProgressList[0].locationLevel = 3;
        SaveMigration::UpgradeEarlierLayout(data);
        EXPECT_EQ(data.level, level);
        EXPECT_EQ(data.levelProgress, 44u);
        EXPECT_EQ(data.locationProgressList[0].locationLevel, 3);
    }
}

TEST(SaveMigration, LevelWithoutAnyLocationOpensTheFirst) {
    PlayerData data;
    data.level = 4;
    data.levelProgress = 12;
    // The upgrade has to create location 0 itself here; otherwise the level and progress would
    // have nowhere to go.
    SaveMigration::UpgradeEarlierLayout(data);
    ASSERT_EQ(data.locationProgressList.size(), 1u);
    EXPECT_EQ(data.locationProgressList[0].locationNumber, 0);
    EXPECT_EQ(data.locationProgressList[0].locationLevel, 4);
    EXPECT_EQ(data.locationProgressList[0].locationLevelProgress, 12u);
}

TEST(SaveMigration, LegacyOrnamentFieldsMoveIntoTheMapOfEachLocation) {
    struct Case {
        int32_t LocationData::*field;
        const char* key;
    };
    const Case cases[] = {
        {&LocationData::iceCreamLevel, "IceCream"},
        {&LocationData::palmLevel, "Palm"},
        {&LocationData::barLevel, "Bar"},
        {&LocationData::buoyLevel, "Buoys"},
        {&LocationData::chairLevel, "Chairs"},
        {&LocationData::stonesLevel, "Stones"},
        {&LocationData::lighthouseLevel, "Lighthouse"},
        {&LocationData::aquaGunLevel, "Aquaguns"},
        {&LocationData::lifeGuardLevel, "Lifeguards"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        PlayerData data = TwoLocations();
        data.locationProgressList[1].*c.field = 3;
        // An entry already in the map is overwritten by a positive legacy value: the result is 3,
        // neither the old 1 nor the sum 4.
        data.locationProgressList[1].ornamentLevels[c.key] = 1;
        SaveMigration::UpgradeEarlierLayout(data);
        const LocationData& second = data.locationProgressList[1];
        EXPECT_EQ(second.*c.field, 0);
        EXPECT_EQ(second.ornamentLevels, (std::map<std::string, int32_t>{{c.key, 3}}));
        EXPECT_TRUE(data.locationProgressList[0].ornamentLevels.empty());
    }
}

TEST(SaveMigration, ZeroOrNegativeLegacyValuesKeepTheMapAndAreCleared) {
    PlayerData data = TwoLocations();
    LocationData& first = data.locationProgressList[0];
    first.ornamentLevels = {{"Palm", 2}, {"Bar", 6}};
    // 0 and -1 count as no value, so Palm stays 2 and Bar stays 6, though the -1 is still reset to
    // 0. The 4 is positive and becomes a new Chairs entry.
    first.palmLevel = 0;
    first.barLevel = -1;
    first.chairLevel = 4;
    SaveMigration::UpgradeEarlierLayout(data);
    EXPECT_EQ(first.ornamentLevels, (std::map<std::string, int32_t>{{"Palm", 2}, {"Bar", 6}, {"Chairs", 4}}));
    EXPECT_EQ(first.barLevel, 0);
    EXPECT_EQ(first.chairLevel, 0);
}

TEST(SaveMigration, BalloonAndVendingMachineHaveNoKeyAndStay) {
    PlayerData data = TwoLocations();
    data.locationProgressList[0].baloonLevel = 2;
    data.locationProgressList[0].vendingMachineLevel = 5;
    SaveMigration::UpgradeEarlierLayout(data);
    EXPECT_EQ(data.locationProgressList[0].baloonLevel, 2);
    EXPECT_EQ(data.locationProgressList[0].vendingMachineLevel, 5);
    EXPECT_TRUE(data.locationProgressList[0].ornamentLevels.empty());
}

}  // namespace
