/*
 * Checks how a slide segment turns its mesh into path nodes. Vertices carrying the centre UV
 * become nodes, ordered along the strip with duplicates dropped; they are then moved to world
 * space, where a start segment adds its helper points. One small strip mesh with known positions
 * serves the node tests, and the last test covers a segment that has no mesh.
 */
#include "engine/core/GameObject.h"
#include "race/track/NodePointHelper.h"
#include "race/track/StartSlideSegment.h"
#include "tests/TestWorld.h"

namespace {

using engine::Vector3;

// A strip of vertices where every third one lies on the middle line, one of them twice.
engine::MeshPtr MarkedStrip() {
    // Indices 0, 3, up to 39 are middle vertices, which gives 14 of them at z = 0 to 13. The rest
    // sit at x = 1 with another UV and must be left out.
    auto mesh = std::make_shared<engine::Mesh>();
    for (int i = 0; i < 40; ++i) {
        const bool middle = i % 3 == 0;
        const float z = middle ? static_cast<float>(i / 3) : static_cast<float>(i);
        mesh->AddVertex(Vector3(middle ? 0.0f : 1.0f, 0.0f, z), Vector3::up, engine::Color::white,
                        middle ? SlideSegment::CenterUV : engine::Vector2(0.1f, 0.9f));
    }
    // It repeats the vertex from i = 6 but comes last in the mesh, so it must be recognised by
    // position and not by being next to its twin.
    mesh->AddVertex(Vector3(0, 0, 2), Vector3::up, engine::Color::white,
                    SlideSegment::CenterUV);  // a duplicate
    return mesh;
}

class Segments : public TestWorld {};

TEST_F(Segments, NodesAreTheMiddleLineVerticesInOrderWithoutDuplicates) {
    auto* segment = engine::GameObject::Create("segment")->AddComponent<SlideSegment>();
    segment->mesh = MarkedStrip();
    // OnValidate gathers the nodes from the mesh, so the mesh has to be assigned first.
    segment->OnValidate();
    ASSERT_TRUE(segment->Nodes().has_value());
    ASSERT_EQ(segment->Nodes()->size(), 14u);
    for (size_t i = 0; i < segment->Nodes()->size(); ++i)
        EXPECT_FLOAT_EQ((*segment->Nodes())[i].Position().z, i);
    // Twenty is more than the 14 nodes there are; the result must be an empty list that still has
    // a value.
    segment->OffsetNodes(20);
    EXPECT_TRUE(segment->Nodes()->empty());
}

TEST_F(Segments, WorldNodesFollowTheTransformAndTheStartAddsItsHelpers) {
    auto* object = engine::GameObject::Create("start");
    object->transform().localPosition = Vector3(10, 0, 0);
    object->transform().localRotation = engine::Quaternion::Euler(0, 90, 0);
    auto* segment = object->AddComponent<StartSlideSegment>();
    segment->mesh = MarkedStrip();
    auto* helper = object->AddComponent<NodePointHelper>();
    auto* point = engine::GameObject::Create("helper");
    point->transform().localPosition = Vector3(50, 5, 0);
    helper->nodes.emplace_back(point);
    segment->nodeHelper = helper;
    const auto world = segment->GetWorldSpaceNodes();
    ASSERT_TRUE(world.has_value());
    // The 14 nodes of the strip plus one helper point make 15.
    ASSERT_EQ(world->size(), 15u);
    // Node 1 lies at local z = 1. The turn of 90 degrees about y makes that x = 1, and the
    // object's position adds 10.
    EXPECT_NEAR((*world)[1].Position().x, 11.0f, 1e-4f);  // local +z turns to world +x
    // The offset must come from the helper point at x = 50, not from the segment's own position at
    // x = 10.
    EXPECT_NEAR(segment->GetOffset().x, 50.0f, 1e-4f);
}

// Without a mesh the segment answers with plain defaults: up, a zero direction and its own
// position.
TEST_F(Segments, ReflectionAndEndUpWithoutAMeshFallBack) {
    auto* bare = engine::GameObject::Create("bare")->AddComponent<SlideSegment>();
    EXPECT_EQ(bare->GetStartUp(), Vector3::up);
    EXPECT_EQ(bare->GetEndLookDirection(), Vector3::zero);
    EXPECT_EQ(bare->GetStartPosition(), bare->transform().position());
    // Mirroring (1, -1, 0) on the up normal gives (1, 1, 0), and scaling to length one gives
    // 0.7071 for both. A zero direction must stay zero instead of being divided by its length.
    const Vector3 r = SlideSegment::ReflectDirection(Vector3(1, -1, 0), Vector3::up);
    EXPECT_NEAR(r.x, 0.70710677f, 1e-5f);
    EXPECT_NEAR(r.y, 0.70710677f, 1e-5f);
    EXPECT_EQ(SlideSegment::ReflectDirection(Vector3::zero, Vector3::up), Vector3::zero);
}

}  // namespace
