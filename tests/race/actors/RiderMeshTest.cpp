/*
 * Builds rider meshes from RiderLook data and checks that riders and skins can be told apart. Two
 * measures serve this: Print() boils shape and colours down to a short string for equality checks,
 * while Outline() ignores colour and gives the grid cells a mesh covers, so that two silhouettes
 * can be compared by how much they differ. The tests work on mesh data alone and need no scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/DataReader.h"
#include "race/actors/RiderLook.h"
#include "race/actors/RiderMesh.h"

namespace {

// A fingerprint of a mesh's shape and colours.
std::string Print(const engine::Mesh& mesh) {
    // Each axis and colour channel has its own weight, so swapping two of them changes the sum.
    // The 1.0 keeps black vertices in the count. There must be a colour for every vertex, since
    // both are read by the same index.
    double sum = 0.0;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const auto& v = mesh.vertices[i];
        const auto& c = mesh.colors[i];
        sum += (v.x * 3.1 + v.y * 7.3 + v.z * 1.7) * (1.0 + c.r + 2.0 * c.g + 4.0 * c.b);
    }
    // The index count tells apart meshes whose vertices agree but whose triangles differ in
    // number. The sum is cut to thousandths to keep the string short.
    return std::to_string(mesh.indices.size()) + "/" + std::to_string(static_cast<long long>(sum * 1000.0));
}

TEST(RiderMesh, EveryCharacterOfTheSelectSceneLooksItsOwn) {
    const auto& looks = RiderLook::All();
    ASSERT_GE(looks.size(), 7u);
    std::set<std::string> prints, farPrints;
    for (const RiderLook& look : looks) {
        const auto colours = RiderMesh::OwnColours(look);
        const auto near = RiderMesh::Build(look, colours);
        const auto far = RiderMesh::BuildFar(look, colours);
        ASSERT_FALSE(near->indices.empty());
        // Multiplying the far side avoids a rounded division: the far mesh must have less than a
        // quarter of the near one's indices.
        EXPECT_LT(far->indices.size() * 4, near->indices.size()) << look.name << ": the far copy is cheap";
        // insert() reports false when an earlier rider already left the same print.
        EXPECT_TRUE(prints.insert(Print(*near)).second) << look.name << " looks like another rider";
    }
}

TEST(RiderMesh, HairHeadgearTakesThePlaceOfTheCharactersHair) {
    const RiderLook& look = RiderLook::Of(1);
    // Only the headgear changes between the three builds, so any difference in the meshes comes
    // from it.
    auto colours = RiderMesh::OwnColours(look);
    const auto own = RiderMesh::Build(look, colours);
    colours.headgear = "cap";
    const auto capped = RiderMesh::Build(look, colours);
    colours.headgear = "afro";
    const auto afro = RiderMesh::Build(look, colours);
    EXPECT_GT(capped->indices.size(), own->indices.size()) << "a cap sits over the hair";
    EXPECT_NE(Print(*afro), Print(*own));
    EXPECT_LT(afro->indices.size(), capped->indices.size())
        << "an afro replaces the hair rather than adding to it";
}

// The cells of a grid (a 0.04-unit pitch) that the mesh covers seen from the front and from the side:
// what the eye takes in at a glance, whatever the colours.
std::set<std::pair<int, int>> Outline(const engine::Mesh& mesh) {
    std::set<std::pair<int, int>> cells;
    constexpr float kCell = 0.04f;
    // The first pass looks from the front and uses x, the second from the side and uses z; y is
    // the height in both.
    for (int view = 0; view < 2; ++view)
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            engine::Vector2 p[3];
            for (int k = 0; k < 3; ++k) {
                const engine::Vector3& v = mesh.vertices[mesh.indices[t + k]];
                p[k] = engine::Vector2(view == 0 ? v.x : v.z, v.y);
            }
            // Twice the signed area of the flattened triangle; the sign tells which way round its
            // corners run in this view.
            const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
            // A triangle seen edge-on covers nothing. With an area of zero every side test below
            // would pass and fill its whole bounding box.
            if (std::abs(area) < 1e-9f) continue;
            // floor() is needed for negative coordinates: -0.05 / 0.04 is -1.25 and belongs to
            // cell -2, where a plain cast would give -1.
            const int x0 = static_cast<int>(std::floor(std::min({p[0].x, p[1].x, p[2].x}) / kCell));
            const int x1 = static_cast<int>(std::ceil(std::max({p[0].x, p[1].x, p[2].x}) / kCell));
            const int y0 = static_cast<int>(std::floor(std::min({p[0].y, p[1].y, p[2].y}) / kCell));
            const int y1 = static_cast<int>(std::ceil(std::max({p[0].y, p[1].y, p[2].y}) / kCell));
            for (int x = x0; x <= x1; ++x)
                for (int y = y0; y <= y1; ++y) {
                    // A cell counts as covered when its centre lies in the triangle.
                    const engine::Vector2 c((static_cast<float>(x) + 0.5f) * kCell,
                                            (static_cast<float>(y) + 0.5f) * kCell);
                    bool inside = true;
                    for (int k = 0; k < 3 && inside; ++k) {
                        const engine::Vector2 &a = p[k], &b = p[(k + 1) % 3];
                        const float side = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
                        // The centre is inside when it lies on the same side of all three edges.
                        // Multiplying by the area makes this work for both corner orders, so front
                        // and back faces count alike; a centre right on an edge is inside.
                        inside = side * area >= 0.0f;
                    }
                    // The side view is moved 100000 columns away, so both views share one set
                    // without mixing: column 3 is stored as 3 from the front and as 100003 from
                    // the side.
                    if (inside) cells.insert({x + view * 100000, y});
                }
        }
    return cells;
}

TEST(RiderMesh, EverySkinGivesTheRiderAnOutlineOfItsOwn) {
    const auto json = engine::DataReader::Open("Skins.json").Json();
    const RiderLook& look = RiderLook::Of(1);  // a rider with hair of its own, which headgear may hide
    std::vector<std::pair<std::string, std::set<std::pair<int, int>>>> outlines;
    for (const auto& skin : json["skins"]) {
        // Starts afresh from the rider's own colours for each skin and changes only the headgear,
        // so the outlines differ by that alone.
        auto colours = RiderMesh::OwnColours(look);
        colours.headgear = skin["headgear"].get<std::string>();
        outlines.push_back({skin["name"].get<std::string>(), Outline(*RiderMesh::Build(look, colours))});
    }
    ASSERT_GE(outlines.size(), 8u);
    // Starting j after i compares each pair once and no skin with itself.
    for (size_t i = 0; i < outlines.size(); ++i)
        for (size_t j = i + 1; j < outlines.size(); ++j) {
            const auto &a = outlines[i].second, &b = outlines[j].second;
            // Counts the cells found in just one of the two outlines, in both directions, so
            // headgear that adds to the shape and headgear that takes away both count. The 60
            // cells asked for cover 60 * 0.04 * 0.04 = 0.096 square units, over both views
            // together.
            size_t differ = 0;
            for (const auto& cell : a)
                differ += b.count(cell) ? 0 : 1;
            for (const auto& cell : b)
                differ += a.count(cell) ? 0 : 1;
            // At least the area of a thumb-sized patch on a phone's preview: a hat, a fin, a beard.
            EXPECT_GE(differ, 60u) << outlines[i].first << " and " << outlines[j].first << " look alike";
        }
}

TEST(RiderLook, CharactersWrapRoundAndBadDataNamesTheKey) {
    // Characters count from 1, so n + 1 comes round to the first and 0 goes back to the last.
    const int n = static_cast<int>(RiderLook::All().size());
    EXPECT_EQ(RiderLook::Of(n + 1).name, RiderLook::Of(1).name);
    EXPECT_EQ(RiderLook::Of(0).name, RiderLook::Of(n).name);
    // Only the hair style is an unknown value; the other fields are filled in so that reading gets
    // as far as that error.
    auto json = nlohmann::json::parse(
        R"({"name": "X", "card": [1, 1, 1], "body": [1, 1, 1], "head": [1, 1, 1], "hair": "dreadlocks",
            "hairColor": [0, 0, 0], "build": 1.0})");
    try {
        RiderLook::Read(engine::DataReader::FromJson("CharacterSelect.json", json));
        FAIL() << "an unknown hair style loaded";
    } catch (const engine::DataError& e) {
        // The message has to name the key, so that whoever edits the data can find the entry.
        EXPECT_NE(std::string(e.what()).find("hair"), std::string::npos) << e.what();
    }
}

}  // namespace
