/*
 * Checks the shipped track files against what a race needs, and the loader against damaged data.
 * The EveryTrack tests run once for each track number from 1 to 4 and look at node spacing, room
 * for the starting field and the spread of elements. The last test spoils one key of a good file
 * at a time and expects an error that names both key and file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/storage/DataReader.h"
#include "game/GameSettings.h"
#include "race/track/TrackData.h"

namespace {

constexpr int kMaxOpponents = 30;
constexpr size_t kTrackLevelMax = 100;
constexpr int kDifficultyLevelMax = 10;  // what the track level alone gives at most
constexpr int kSpreadPerLevel = 2;
constexpr int kSpreadIncreaseLimit = 20;

class EveryTrack : public ::testing::TestWithParam<int> {};

TEST_P(EveryTrack, PathIsLongEvenlySpacedAndStartsOnThePlatform) {
    const std::string name = "Track" + std::to_string(GetParam());
    const TrackData data = TrackData::LoadFile("tracks/" + name + ".json");
    const int count = static_cast<int>(data.nodes.size());
    EXPECT_GE(count, 1200);
    for (int i = 1; i < count; ++i) {
        // nodeDistances holds running totals, so the difference of neighbours is the length of one
        // segment. It must also match the straight distance between the two nodes.
        const float gap = data.nodeDistances[i] - data.nodeDistances[i - 1];
        ASSERT_GE(gap, 1.5f - 1e-3f) << name << " node " << i;
        ASSERT_LE(gap, 3.0f) << name << " node " << i;
        ASSERT_NEAR(engine::Vector3::Distance(data.nodes[i].Position(), data.nodes[i - 1].Position()), gap,
                    1e-2f);
        ASSERT_NEAR(data.nodes[i].Normal().Magnitude(), 1.0f, 1e-3f);
    }
    // Thirty opponents at the widest spread the difficulty table reaches, behind the later entrance node,
    // start in the first half.
    const GameSettings settings = GameSettings::LoadFile();
    const engine::DataReader opponents = engine::DataReader::Open("Opponents.json");
    const std::vector<int> table = opponents.Ints("overrideDifficultyLevels");
    int hardest = kDifficultyLevelMax;
    // The override table counts here only if it is switched on and covers 100 levels; otherwise
    // the ceiling stays at 10.
    if (opponents.Bool("isOverrideDifficultyLevelsEnabled") && table.size() >= kTrackLevelMax)
        hardest = *std::max_element(table.begin(), table.end());
    int offset = 0;
    for (const engine::DataReader& track : engine::DataReader::Open("tracks/Tracks.json").Array("tracks"))
        offset = std::max(offset, track.Int("Difficulty"));
    // The largest catalogue offset is added even if it belongs to another track, so each path is
    // tested against the worst combination.
    hardest += offset;
    // The increase is capped: difficulty 10 adds 2 * 9 = 18 nodes, while 12 would add 22 and is
    // held at 20.
    const int spread =
        settings.InitialOpponentSpread + std::min(kSpreadPerLevel * (hardest - 1), kSpreadIncreaseLimit);
    // Thirty opponents have 29 gaps between them, and 55 is the later of the two entrance nodes.
    const int lastStart = 55 + opponents.Int("initialOpponentNodeOffset") + (kMaxOpponents - 1) * spread;
    EXPECT_LT(lastStart, count / 2) << name;
    // The start platform is level enough to stand on through the entrance node.
    for (int i = 1; i <= 60; ++i)
        EXPECT_GT(data.nodes[i].Normal().y, 0.99f) << name << " node " << i;
}

TEST_P(EveryTrack, ElementsSpreadAlongTheSlideAndEveryLaneHasPlaces) {
    const TrackData data = TrackData::LoadFile("tracks/Track" + std::to_string(GetParam()) + ".json");
    const int count = static_cast<int>(data.nodes.size());
    ASSERT_GE(data.speedBoosters.size(), 10u);
    ASSERT_GE(data.ramps.size(), 5u);
    // Front and back stand for the lowest and highest node, so the lists are expected in path
    // order. On 1200 nodes the first booster lies before 120, the last beyond 960 and the last
    // ramp beyond 840.
    EXPECT_LT(data.speedBoosters.front().pathIndex, count / 10);
    EXPECT_GT(data.speedBoosters.back().pathIndex, count * 8 / 10);
    EXPECT_GT(data.ramps.back().pathIndex, count * 7 / 10);
    for (const auto* lane : {&data.leftPlaces, &data.centerPlaces, &data.rightPlaces})
        EXPECT_GE(lane->size(), 11u);
}

INSTANTIATE_TEST_SUITE_P(Tracks, EveryTrack, ::testing::Values(1, 2, 3, 4));

TEST(TrackData, BrokenFilesNameTheKey) {
    const nlohmann::json good = engine::DataReader::Open("tracks/Track1.json").Json();
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        const char* key;
    };
    const Case cases[] = {
        {"short distances", [](nlohmann::json& j) { j["nodeDistances"].erase(0); }, "nodeDistances"},
        {"falling distance", [](nlohmann::json& j) { j["nodeDistances"][5] = -1.0; }, "nodeDistances"},
        {"bad node",
         [](nlohmann::json& j) {
             // The braces build a JSON array of two numbers, too short for a node.
             j["nodes"][3] = {1, 2};
         },
         "nodes"},
        {"booster past the end", [](nlohmann::json& j) { j["speedBoosters"][0]["pathIndex"] = 99999; },
         "pathIndex"},
        {"ramp off the slide", [](nlohmann::json& j) { j["ramps"][0]["horizontalPosition"] = 1.5; },
         "horizontalPosition"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the damage of one from hiding the next.
        nlohmann::json spoiled = good;
        c.spoil(spoiled);
        try {
            TrackData::Load(engine::DataReader::FromJson("data/tracks/Track1.json", spoiled));
            // Reached only when Load returns normally, which means the damage went unnoticed.
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const engine::DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << c.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("Track1.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
