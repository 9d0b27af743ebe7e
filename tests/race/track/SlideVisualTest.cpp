/*
 * Builds each track's scenery and checks the drawn meshes against the slide, ramps, boosters and
 * parking places that the race uses. BuildTrack reads the track's file and palette from the shared
 * list, and Named then fetches renderers by the name of their object, so renaming an object in the
 * scenery breaks these tests. Vertices are compared with world positions directly, which works
 * only while the meshes are built in world coordinates. The last two tests read palettes alone and
 * need no track.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/scenes/SceneCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/storage/DataReader.h"
#include "game/WaterMaterial.h"
#include "race/track/Ramp.h"
#include "race/track/SceneryMesh.h"
#include "race/track/Slide.h"
#include "race/track/SlideEndArea.h"
#include "race/track/SlideVisual.h"
#include "race/track/SpeedBooster.h"
#include "race/track/Track.h"
#include "race/track/TrackLook.h"
#include "tests/TestWorld.h"

namespace {

using engine::Vector3;

// A box that starts inside out, so the first point added sets both corners and a box without
// points holds nothing.
struct Bounds {
    Vector3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    void Add(const Vector3& p) {
        low = Vector3::Min(low, p);
        high = Vector3::Max(high, p);
    }
    // Looks from above and ignores the height. A positive slack widens the box, a negative one
    // shrinks it: with -1 a point must lie at least one unit inside every edge.
    bool HoldsFlat(const Vector3& p, float slack) const {
        return p.x >= low.x - slack && p.x <= high.x + slack && p.z >= low.z - slack && p.z <= high.z + slack;
    }
};

// Matches the whole name and returns an empty list when nothing has it, so a loop over the result
// checks nothing unless the caller also tests for empty.
std::vector<const engine::MeshRenderer*> Named(const std::string& name) {
    std::vector<const engine::MeshRenderer*> out;
    for (const engine::MeshRenderer* r : engine::FindObjectsOfType<engine::MeshRenderer>())
        if (r->gameObject()->name == name) out.push_back(r);
    return out;
}

class TrackLooks : public TestWorld, public ::testing::WithParamInterface<int> {
  protected:
    void BuildTrack() {
        const auto entries = engine::DataReader::Open("tracks/Tracks.json").Array("tracks");
        // Tracks count from 1 and entries from 0. The checked access throws for a track that is
        // not listed.
        const auto& entry = entries.at(static_cast<size_t>(GetParam() - 1));
        SceneCatalog::BuildTrack(entry.String("file"), TrackLook::Read(entry.Object("look")));
        // Lets the new objects live through one frame before a test looks at them.
        RunFrames(1);
    }
};

TEST_P(TrackLooks, SceneryIsDrawnWithoutTouchingTheGamesRandomness) {
    // The first draw records what this seed gives with no track built. Seeding again and building
    // in between must leave the next draw the same.
    engine::Random::InitState(11);
    const float expected = engine::Random::Value();
    engine::Random::InitState(11);
    BuildTrack();
    EXPECT_EQ(engine::Random::Value(), expected) << "decorations must not change what the race draws";
    EXPECT_FALSE(Named("Palms").empty());
    EXPECT_FALSE(Named("Ground").empty());
    EXPECT_EQ(Named("FinishGate").size(), 1u);
}

TEST_P(TrackLooks, EverySlideNodeLiesInAPieceAndEveryBoosterHasItsArrows) {
    BuildTrack();
    const Slide* slide = engine::FindObjectOfType<Slide>();
    ASSERT_NE(slide, nullptr);
    std::vector<Bounds> pieces;
    for (const engine::MeshRenderer* shell : Named("Shell")) {
        Bounds b;
        // The slide is drawn in several pieces, and each gets its own box, so a gap between two
        // pieces shows as a node outside all of them.
        for (const Vector3& v : shell->mesh->vertices)
            b.Add(v);
        pieces.push_back(b);
        ASSERT_TRUE(shell->farMesh);
        // The coarse copy must have less than a third of the indices: under 1000 for a shell of
        // 3000.
        EXPECT_LT(shell->farMesh->indices.size() * 3, shell->mesh->indices.size())
            << "the far copy is coarse";
    }
    for (int i = 0; i < slide->NodeCount(); ++i)
        EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(),
                                [&](const Bounds& b) { return b.HoldsFlat(slide->WorldPosition(i), 8.0f); }))
            << "node " << i << " has no slide under it";
    // One object for each booster, so neither a missing nor a doubled set of arrows passes.
    EXPECT_EQ(Named("BoosterArrows").size(), slide->SpeedBoosters().size());
}

// The slide's water and both pools are drawn as the game's flowing water, and only they are.
TEST_P(TrackLooks, TheWaterIsDrawnAsWater) {
    BuildTrack();
    // Registering returns the pattern number that the water materials have to carry.
    const int water = WaterMaterial::Register();
    for (const char* name : {"Water", "FinishPoolWater", "DeckPoolWater"}) {
        // Without this check a missing surface would pass, as the loop below would have nothing to
        // compare.
        ASSERT_FALSE(Named(name).empty()) << name;
        for (const engine::MeshRenderer* r : Named(name))
            EXPECT_EQ(r->material->pattern, water) << name;
    }
    for (const char* name : {"Shell", "FinishPool", "Ground"})
        for (const engine::MeshRenderer* r : Named(name))
            EXPECT_NE(r->material->pattern, water) << name;
}

// Every ramp stands on the water where the race put it, rising well above the water with its shadow
// cast beside it, also after the race start moved it.
TEST_P(TrackLooks, EveryRampIsAKickerStandingWhereItsRampIs) {
    BuildTrack();
    Slide* slide = engine::FindObjectOfType<Slide>();
    ASSERT_NE(slide, nullptr);
    if (slide->Ramps().empty()) GTEST_SKIP() << "a track without ramps";
    // Runs twice, before and after the ramps move, and the trace tells which of the two failed.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        // Fetched again on each call, so that the second run sees the meshes as they are after the
        // move.
        const auto kickers = Named("Ramps"), shadows = Named("RampShadows");
        ASSERT_EQ(kickers.size(), 1u);
        ASSERT_EQ(shadows.size(), 1u);
        EXPECT_TRUE(shadows[0]->material->transparent);
        for (const Ramp* ramp : slide->Ramps()) {
            // The frame sits on the water at the ramp's node and horizontal. Dot products with its
            // axes give a vertex's place relative to that ramp.
            const SceneryMesh::Frame f =
                SceneryMesh::OnWater(*slide, ramp->pathIndex, ramp->horizontalPosition);
            float top = -1e9f, shadowReach = 0.0f;
            for (const Vector3& v : kickers[0]->mesh->vertices) {
                const Vector3 d = v - f.origin;
                // All kickers share one mesh, so only vertices within 2 units across and 2.5 along
                // count for this ramp. If none is there, top stays at -1e9 and the check fails.
                if (std::abs(Vector3::Dot(d, f.right)) < 2.0f && std::abs(Vector3::Dot(d, f.forward)) < 2.5f)
                    top = std::max(top, Vector3::Dot(d, f.up));
            }
            for (const Vector3& v : shadows[0]->mesh->vertices) {
                const Vector3 d = v - f.origin;
                // Across the slide, on the tube's curve as it rises beside the ramp.
                const float along = Vector3::Dot(d, f.forward);
                // Takes away the part along the slide and measures the rest, sideways and up
                // together. A vertex 2 along, 3 across and 1 up reaches sqrt(9 + 1), about 3.16.
                if (std::abs(along) < 3.0f)
                    shadowReach = std::max(shadowReach, (d - f.forward * along).Magnitude());
            }
            EXPECT_GT(top, 1.5f) << "ramp at node " << ramp->pathIndex << " has no kicker standing there";
            EXPECT_GT(shadowReach, 2.0f)
                << "ramp at node " << ramp->pathIndex << " casts no shadow beside it";
        }
    };
    check("as built");
    // Moves each ramp the way the race start does; the kickers and shadows then have two frames to
    // follow.
    for (Ramp* ramp : slide->Ramps())
        ramp->SetRandomRampPositionAndHorizontal(false);
    RunFrames(2);
    check("moved at the race start");
}

TEST_P(TrackLooks, TheFinishPoolHoldsEveryParkingPlace) {
    BuildTrack();
    ASSERT_EQ(Named("FinishPool").size(), 1u);
    const auto surfaces = Named("FinishPoolWater");
    ASSERT_EQ(surfaces.size(), 1u);
    Bounds water;
    for (const Vector3& v : surfaces[0]->mesh->vertices)
        water.Add(v);
    const SlideEndArea* area = engine::FindObjectOfType<Track>()->SlideEndArea();
    for (const auto* lane :
         {&area->leftNodeTransforms, &area->centerNodeTransforms, &area->rightNodeTransforms})
        for (const auto& place : *lane) {
            const Vector3 p = place->transform().position();
            // The negative slack keeps each place a full unit away from the edge of the water.
            EXPECT_TRUE(water.HoldsFlat(p, -1.0f)) << "a rider would park outside the pool";
            // Compares with the lowest point of the water mesh, so the surface has to be nearly
            // flat for this to hold.
            EXPECT_NEAR(p.y, water.low.y, 0.2f) << "riders float on its surface";
        }
}

// A surface drawn from its front only must front the side it is seen from: the water and the rims a
// racer inside the slide sees, the shell a camera outside it sees (both the way their normals point),
// the ground from above. One wound the other way round would vanish from the screen.
TEST_P(TrackLooks, OneSidedSurfacesFaceTheirViewers) {
    BuildTrack();
    for (const char* name : {"Shell", "Water", "Ground", "Supports"})
        for (const engine::MeshRenderer* r : Named(name))
            EXPECT_TRUE(r->material && r->material->cullBackFaces) << name << " is drawn from both sides";
    // Covers every one-sided surface in the scene, not just the four names above, so new scenery
    // is checked as well.
    for (const engine::MeshRenderer* r : engine::FindObjectsOfType<engine::MeshRenderer>()) {
        if (!r->material || !r->material->cullBackFaces) continue;
        const bool ground = r->gameObject()->name == "Ground";
        // The far copy is wound separately and can be wrong on its own. A renderer without one is
        // skipped.
        for (const engine::MeshPtr& mesh : {r->mesh, r->farMesh}) {
            if (!mesh) continue;
            ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
            size_t against = 0;
            for (size_t k = 0; k + 2 < mesh->indices.size(); k += 3) {
                const uint32_t a = mesh->indices[k], b = mesh->indices[k + 1], c = mesh->indices[k + 2];
                const Vector3& pa = mesh->vertices[a];
                // The order of the corners decides where the cross product points. Edges (0, 0, 1)
                // and (1, 0, 0) give (0, 1, 0), a face seen from above; swapped, they give its
                // opposite.
                const Vector3 face = Vector3::Cross(mesh->vertices[b] - pa, mesh->vertices[c] - pa);
                // Only the sign of the dot product matters, so the sum of the three normals needs
                // no scaling. A triangle without area gives zero and is not counted.
                const Vector3 seen =
                    ground ? Vector3::up : mesh->normals[a] + mesh->normals[b] + mesh->normals[c];
                if (Vector3::Dot(face, seen) < 0.0f) ++against;
            }
            EXPECT_EQ(against, 0u) << r->gameObject()->name << ": of " << mesh->indices.size() / 3
                                   << " triangles, these face away from where they are seen";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackLooks, ::testing::Values(1, 2, 3, 4));

TEST(TrackLook, EveryTrackHasItsOwnPalette) {
    const auto entries = engine::DataReader::Open("tracks/Tracks.json").Array("tracks");
    std::vector<TrackLook> looks;
    for (const auto& entry : entries)
        looks.push_back(TrackLook::Read(entry.Object("look")));
    // Compares each pair once, as b starts after a and no palette meets itself.
    for (size_t a = 0; a < looks.size(); ++a)
        for (size_t b = a + 1; b < looks.size(); ++b) {
            // Adds up the differences of the three channels: 0.04 in two of them makes 0.08 and
            // still counts as the same colour.
            const auto same = [](const engine::Color& x, const engine::Color& y) {
                return std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b) < 0.1f;
            };
            // Two tracks may share one or two of these colours, but not all three.
            EXPECT_FALSE(same(looks[a].sky, looks[b].sky) &&
                         same(looks[a].slideOutside, looks[b].slideOutside) &&
                         same(looks[a].grass, looks[b].grass))
                << "tracks " << a + 1 << " and " << b + 1 << " look alike";
        }
}

TEST(TrackLook, AMissingColourNamesTheKey) {
    // Has a sky but no slideRim, so reading must stop with an error that names this key.
    auto json = nlohmann::json::parse(R"({"sky": [1, 1, 1]})");
    const auto reader = engine::DataReader::FromJson("tracks/Tracks.json", json);
    try {
        TrackLook::Read(reader);
        // Reached only if Read returns normally, which would mean that the gap went unnoticed.
        FAIL() << "a palette without its colours loaded";
    } catch (const engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("slideRim"), std::string::npos) << e.what();
    }
}

}  // namespace
