/*
 * Builds rider meshes from the character looks and compares them by index count and by a
 * fingerprint of shape and colour. A look supplies the data, OwnColours derives the colours from
 * it, and the builders turn both into a near or a far mesh. The remaining checks cover headgear,
 * character numbers outside the list and the error for an unknown hair style.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/storage/DataReader.h"
#include "race/actors/RiderLook.h"
#include "race/actors/RiderMesh.h"

namespace {

// A fingerprint of a mesh's shape and colours.
std::string Print(const engine::Mesh& mesh) {
    double sum = 0.0;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const auto& v = mesh.vertices[i];
        // Colours are read by vertex index, so a mesh must carry at least as many colours as
        // vertices.
        const auto& c = mesh.colors[i];
        // Each axis and channel has its own weight, so swapping two of them changes the sum; the
        // added 1.0 lets black vertices count as well.
        sum += (v.x * 3.1 + v.y * 7.3 + v.z * 1.7) * (1.0 + c.r + 2.0 * c.g + 4.0 * c.b);
    }
    // Scaling by 1000 and dropping the rest ignores differences below about a thousandth.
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
        // The far mesh must stay under a quarter of the near one's indices.
        EXPECT_LT(far->indices.size() * 4, near->indices.size()) << look.name << ": the far copy is cheap";
        EXPECT_TRUE(prints.insert(Print(*near)).second) << look.name << " looks like another rider";
    }
}

TEST(RiderMesh, HairHeadgearTakesThePlaceOfTheCharactersHair) {
    const RiderLook& look = RiderLook::Of(1);
    auto colours = RiderMesh::OwnColours(look);
    const auto own = RiderMesh::Build(look, colours);
    // Only the headgear changes on the same colours object, so any difference between the meshes
    // comes from it.
    colours.headgear = "cap";
    const auto capped = RiderMesh::Build(look, colours);
    colours.headgear = "afro";
    const auto afro = RiderMesh::Build(look, colours);
    EXPECT_GT(capped->indices.size(), own->indices.size()) << "a cap sits over the hair";
    EXPECT_NE(Print(*afro), Print(*own));
    EXPECT_LT(afro->indices.size(), capped->indices.size())
        << "an afro replaces the hair rather than adding to it";
}

TEST(RiderLook, CharactersWrapRoundAndBadDataNamesTheKey) {
    const int n = static_cast<int>(RiderLook::All().size());
    // Characters are numbered from one: with seven looks, 8 gives the first and 0 gives the
    // seventh.
    EXPECT_EQ(RiderLook::Of(n + 1).name, RiderLook::Of(1).name);
    EXPECT_EQ(RiderLook::Of(0).name, RiderLook::Of(n).name);
    auto json = nlohmann::json::parse(
        R"({"name": "X", "card": [1, 1, 1], "body": [1, 1, 1], "head": [1, 1, 1], "hair": "dreadlocks",
            "hairColor": [0, 0, 0], "build": 1.0})");
    try {
        RiderLook::Read(engine::DataReader::FromJson("CharacterSelect.json", json));
        FAIL() << "an unknown hair style loaded";
    } catch (const engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("hair"), std::string::npos) << e.what();
    }
}

}  // namespace
