/*
 * Checks how Movement turns a distance along the slide and a horizontal into a node, a world
 * place, a tube rotation and finally a finish place. The fixture loads track 2 and creates one
 * racer, and the tests call Initialize with a start node and then feed Move by hand. Expected
 * places are worked out again from the slide's nodes, normals and ellipse, so these tests also
 * record the formulas. Two tests need no track: one for the ellipse itself, one for the pool that
 * hands out finish places.
 */
#include "race/actors/EffectController.h"
#include "race/actors/EffectPrefabs.h"
#include "race/actors/ParticleEffect.h"
#include "race/track/SlideEndArea.h"
#include "tests/race/track/TrackTestWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class MovementOnTrack : public TrackTestWorld {
  protected:
    // A failed load ends the set-up here, and the test framework then skips the test body, so no
    // test runs with a null movement.
    void SetUp() override {
        TrackTestWorld::SetUp();
        ASSERT_NE(LoadTrack(2), nullptr);
        movement = RacerPrefab::Create("Racer", "Opponent");
    }
    // The direction (0, 1) means a heading of zero. The sign of delta matters at the finish line,
    // where a negative one picks the left lane.
    void MoveTo(float distance, float horizontal = 0.0f, float delta = 0.0f) {
        movement->Move(
            MovementData(distance, horizontal, Vector2(0.0f, 1.0f), 0.0f, 0.0f, delta, false, 0, 1, 0));
    }
    Movement* movement = nullptr;
};

TEST_F(MovementOnTrack, NodeSearchFollowsTheDistanceForwardAndBack) {
    const Slide& slide = CurrentSlide();
    const auto& d = slide.NodeDistances();
    movement->Initialize(100);
    EXPECT_EQ(movement->CurrentNodeIndex(), 101) << "starts one section ahead";
    // A distance exactly on a node belongs to the section that starts there, so d[100] gives 100
    // and not 99.
    MoveTo(d[100]);
    EXPECT_EQ(movement->CurrentNodeIndex(), 100) << "the first move steps back";
    MoveTo(d[640] + 0.1f);
    EXPECT_EQ(movement->CurrentNodeIndex(), 640);
    // Just short of node 633 is still section 632, even though the search comes down from 640.
    MoveTo(d[633] - 0.1f);
    EXPECT_EQ(movement->CurrentNodeIndex(), 632);
    // The second argument is only where the search begins. It must reach the same section from far
    // behind, 10 to 900, and from far ahead, 900 to 4.
    EXPECT_EQ(slide.FindNodeIndex(d[900] + 0.01f, 10), 900);
    EXPECT_EQ(slide.FindNodeIndex(d[5] - 0.01f, 900), 4);
    EXPECT_EQ(slide.FindNodeIndex(-5.0f, 900), 1) << "the back search stops at node 1";
    EXPECT_FLOAT_EQ(slide.SectionFraction(d[10], 10), 0.0f);
    EXPECT_NEAR(slide.SectionFraction((d[10] + d[11]) / 2, 10), 0.5f, 1e-4f);
    // Node 12 lies a whole section beyond the end of section 10, so the fraction is held at 1
    // instead of growing past it.
    EXPECT_FLOAT_EQ(slide.SectionFraction(d[12], 10), 1.0f);
}

TEST_F(MovementOnTrack, RacerSitsOnTheTubeFloorAndRisesOverTheRim) {
    movement->Initialize(300);
    const auto& d = CurrentSlide().NodeDistances();
    MoveTo(d[300] + 0.5f, 0.0f);
    const Vector3 bottom = movement->WorldPosition();
    // At horizontal 0 the floor is straight below the path. The 1.075 is the floor's depth there,
    // SlideHeight / 2 in the ellipse test, and places are scaled by 2 * SlideHeight.
    EXPECT_NEAR(Vector3::Distance(bottom, movement->PositionOnPath()), 2.0f * Movement::SlideHeight * 1.075f,
                1e-3f);
    MoveTo(d[300] + 0.5f, 1.3f);
    // The place on the ellipse uses the value held at 0.95, while the raw one is kept for the
    // lift. The lift counts from 1 and not from 0.95: 1.3 - 1 = 0.3 along the racer's up.
    EXPECT_FLOAT_EQ(movement->Horizontal(), 0.95f);
    EXPECT_FLOAT_EQ(movement->RawHorizontal(), 1.3f);
    const Vector2 rim = Movement::FindEllipseSegmentIntersections(0.95f);
    // The floor point straight below has an angle of -90 degrees, so adding 90 makes it no turn at
    // all. Points to either side turn the downward direction about the travel.
    const Vector3 radial =
        engine::Quaternion::AngleAxis(std::atan2(rim.y, rim.x) * 57.29578f + 90.0f, movement->Forward()) *
        -movement->Up();
    const Vector3 expected = movement->PositionOnPath() +
                             radial * rim.Magnitude() * 2.0f * Movement::SlideHeight + movement->Up() * 0.3f;
    EXPECT_LT(Vector3::Distance(movement->WorldPosition(), expected), 1e-3f) << "lifted by the 0.3 overshoot";
}

TEST_F(MovementOnTrack, SectionsAgreeWithTheirNodes) {
    const Slide& slide = CurrentSlide();
    // Takes the first two sections, two from the middle and the last one. Section i needs node i +
    // 1, so the last is NodeCount() - 2.
    for (int i : {0, 1, 250, 700, slide.NodeCount() - 2}) {
        const Slide::Section& s = slide.SectionAt(i);
        // A section runs between points raised from the nodes along their normals, not between the
        // nodes themselves.
        const Vector3 start = slide.WorldPosition(i) + slide.WorldNormal(i) * Movement::SlideHeight;
        const Vector3 next = slide.WorldPosition(i + 1) + slide.WorldNormal(i + 1) * Movement::SlideHeight;
        const Vector3 forward = (next - start).Normalized();
        // The normal of the far node is used here; taking that of node i would give another right
        // wherever the slide twists.
        const Vector3 right = Vector3::Cross(slide.WorldNormal(i + 1), forward);
        EXPECT_EQ(Vector3::Distance(s.start, start), 0.0f) << i;
        EXPECT_EQ(Vector3::Distance(s.forward, forward), 0.0f) << i;
        EXPECT_EQ(Vector3::Distance(s.right, right), 0.0f) << i;
        // The bend is the sideways step from node i to node i + 1, measured along right. The
        // raised points differ only along forward, so it is zero unless the normal of node i leans
        // along right.
        EXPECT_EQ(s.bend, Vector3::Dot(slide.WorldPosition(i + 1), right) -
                              Vector3::Dot(slide.WorldPosition(i), right))
            << i;
    }
    // Moving the slide moves its sections with it.
    const Vector3 before = slide.SectionAt(10).start;
    // The earlier start was copied into a value, because SectionAt returns a reference whose
    // content may change with this move.
    slide.transform().SetPosition(slide.transform().position() + Vector3(0.0f, 5.0f, 0.0f));
    EXPECT_NEAR(slide.SectionAt(10).start.y - before.y, 5.0f, 1e-3f);
}

TEST_F(MovementOnTrack, FloorPlaceAndTiltAreTheTurnAboutTheTravel) {
    const Slide& slide = CurrentSlide();
    const auto& d = slide.NodeDistances();
    movement->Initialize(400);
    // All horizontals stay within 0.95, so neither the clamp nor the lift over the rim takes part
    // and the place is the pure turn.
    for (float h : {-0.95f, -0.4f, 0.0f, 0.25f, 0.95f})
        for (float along : {0.1f, 0.5f, 0.9f}) {
            MoveTo(d[420] + (d[421] - d[420]) * along, h);
            const Vector2 floor = Movement::FindEllipseSegmentIntersections(h);
            const auto turn = engine::Quaternion::AngleAxis(std::atan2(floor.y, floor.x) * 57.29578f + 90.0f,
                                                            movement->Forward());
            const Vector3 expected = movement->PositionOnPath() + turn * -movement->Up() * floor.Magnitude() *
                                                                      2.0f * Movement::SlideHeight;
            EXPECT_LT(Vector3::Distance(movement->WorldPosition(), expected), 1e-4f) << h << " " << along;
            // The same turn that finds the floor also leans the racer, so its up keeps pointing
            // away from the floor under it.
            EXPECT_LT(Vector3::Distance(movement->RotatedUp(), turn * movement->Up()), 1e-5f) << h;
        }
    // The bend is that of the section entered last going forward, also after stepping back.
    const Vector3 right = movement->StartRight();
    EXPECT_FLOAT_EQ(movement->CurveOffset(), slide.SectionAt(420).bend);
    MoveTo(d[419] + 0.01f);
    EXPECT_EQ(movement->CurrentNodeIndex(), 419);
    // The nodes are those of section 419 but the right is still that of section 420, so this can
    // differ from SectionAt(419).bend.
    EXPECT_FLOAT_EQ(movement->CurveOffset(), Vector3::Dot(slide.WorldPosition(420), right) -
                                                 Vector3::Dot(slide.WorldPosition(419), right));
}

TEST_F(MovementOnTrack, TubeTurnsToTheHeadingAndTilt) {
    using engine::Quaternion;
    const auto& d = CurrentSlide().NodeDistances();
    movement->Initialize(300);
    struct Case {
        float heading;
        float tilt;
    };
    // Covers both signs, a half turn and its near neighbour on the other side, where an angle
    // wraps, and tilts with and against the sign of the heading.
    for (Case c :
         {Case{0, 0}, Case{35, 0}, Case{-70, 0}, Case{120, 40}, Case{-178, 0}, Case{180, 0}, Case{10, -25}}) {
        const float angle = c.heading * engine::Mathf::Deg2Rad;
        // The movement reads the body's up with its axes swapped.
        movement->Move(MovementData(d[300] + 0.5f, 0.2f, Vector2(std::sin(angle), std::cos(angle)), 0.0f,
                                    c.tilt, 0.0f, false, 0, 1, 0));
        // Compares only after 120 frames, so that a tube which eases towards its rotation has had
        // time to arrive.
        RunFrames(120);
        // The right factor acts first: the tube tilts about the racer's right, then turns about
        // its leaned up. Swapped factors would give another rotation for cases such as heading 120
        // with tilt 40.
        const Quaternion q = Quaternion::AngleAxis(c.heading, movement->RotatedUp()) *
                             Quaternion::AngleAxis(-c.tilt, movement->Right());
        const Quaternion expected =
            Quaternion::LookRotation(q * movement->Forward(), q * movement->RotatedUp()) *
            movement->TubeRotationOffset();
        // A quaternion and its negative are the same rotation, so the dot product may be near 1 or
        // near -1.
        EXPECT_GT(std::abs(Quaternion::Dot(movement->Tube()->rotation(), expected)), 1.0f - 1e-5f)
            << c.heading << " " << c.tilt;
    }
}

// The half axes are SlideWidght / 2 and SlideHeight / 2. For h = -0.6 the root is sqrt(1 - 0.36) =
// 0.8, so the point lies at 0.8 of the full depth. At both rims the depth is zero.
TEST(EllipseFloor, LowerIntersectionOfTheVerticalThroughTheHorizontal) {
    for (float h : {-1.0f, -0.6f, 0.0f, 0.3f, 0.95f, 1.0f}) {
        const Vector2 p = Movement::FindEllipseSegmentIntersections(h);
        EXPECT_NEAR(p.x, Movement::SlideWidght / 2 * h, 1e-4f);
        EXPECT_NEAR(p.y, -Movement::SlideHeight / 2 * std::sqrt(std::max(0.0f, 1 - h * h)), 1e-3f) << h;
    }
}

TEST(FinishPool, LanesFallBackInTheirOrderAndRunDry) {
    engine::SceneManager::ClearCatalog();
    engine::SceneManager::Register(0, "Pool", [](engine::Scene&) {});
    engine::SceneManager::LoadSceneNow(0);
    auto* area = engine::GameObject::Create("Area")->AddComponent<SlideEndArea>();
    auto place = [](float x) {
        auto* o = engine::GameObject::Create("P");
        o->transform().SetPosition({x, 0, 0});
        return engine::Ref<engine::GameObject>(o);
    };
    area->leftNodeTransforms = {place(-1), place(-2)};
    area->centerNodeTransforms = {place(10)};
    area->rightNodeTransforms = {place(20)};
    // Reset makes the listed places free to hand out, so it has to follow the filling of the
    // lanes.
    area->Reset();
    using L = EndAreaLocation;
    // The four requests use up the four places. Left gives -2 and Right gives 20; the second Right
    // finds its lane empty and takes 10 from the center; Center then finds itself and the right
    // empty and takes the remaining -1.
    struct Case {
        L asked;
        float x;
    };
    // Right -> Center -> Left; Center -> Right -> Left; Left -> Center -> Right; last listed first.
    for (Case c : {Case{L::Left, -2}, Case{L::Right, 20}, Case{L::Right, 10}, Case{L::Center, -1}})
        EXPECT_FLOAT_EQ(area->GetNextFreePosition(c.asked).x, c.x);
    // An empty pool answers with the zero vector instead of failing. No place here has x = 0, so
    // the two cannot be confused.
    EXPECT_EQ(area->GetNextFreePosition(L::Center), Vector3::zero);
    area->Reset();
    EXPECT_FLOAT_EQ(area->GetNextFreePosition(L::Center).x, 10);
    EXPECT_FLOAT_EQ(area->GetNextFreePosition(L::Center).x, 20) << "center falls back to the right first";
}

TEST_F(MovementOnTrack, CrossingTheFinishPicksTheLaneOfTheSteeringAndThenIgnoresMoves) {
    const auto& d = CurrentSlide().NodeDistances();
    Track& track = *TrackController::Instance()->Track();
    track.Initialize();
    SlideEndArea& area = *track.SlideEndArea();
    // Counted before the crossing, so that one less afterwards shows that exactly one place was
    // taken.
    const int lefts = area.FreeCount(EndAreaLocation::Left);
    movement->Initialize(static_cast<int>(d.size()) - 10);
    // This is inside the last section: near the line but not over it, so no place may be taken
    // yet.
    MoveTo(d[d.size() - 2] + 0.1f, 0.0f, -0.5f);
    EXPECT_TRUE(movement->IsNearFinishLine());
    EXPECT_FALSE(movement->IsFinishLineReached());
    MoveTo(d.back() + 0.01f, 0.0f, -0.5f);
    ASSERT_TRUE(movement->IsFinishLineReached());
    EXPECT_EQ(area.FreeCount(EndAreaLocation::Left), lefts - 1);
    // The place listed last in a lane is the first to be handed out.
    EXPECT_EQ(movement->EndAreaPosition(),
              track.SlideEndArea()->leftNodeTransforms.back()->transform().position());
    const float distance = movement->DistanceCovered();
    // Asks for 50 units more and for the opposite steering. Once the line is crossed neither
    // counts, and the racer keeps its place and distance.
    MoveTo(d.back() + 50.0f, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(movement->DistanceCovered(), distance);
    RunSeconds(8.0);
    EXPECT_TRUE(movement->IsFinishTransitionDone());
}

TEST_F(MovementOnTrack, CrossingTheFinishSplashesAndRipplesAroundTheRacer) {
    EffectController* effects = nullptr;
    {
        // The batch stays open until the end of the block, so the three templates are set before
        // it closes.
        engine::ActivationBatch batch;
        effects = engine::GameObject::Create("EffectController")->AddComponent<EffectController>();
        effects->hitParticleEffect = EffectPrefabs::HitTemplate(effects->gameObject());
        effects->splashParticleEffect = EffectPrefabs::SplashTemplate(effects->gameObject());
        effects->rippleParticleEffect = EffectPrefabs::RippleTemplate(effects->gameObject());
    }
    const auto& d = CurrentSlide().NodeDistances();
    TrackController::Instance()->Track()->Initialize();
    movement->Initialize(static_cast<int>(d.size()) - 10);
    MoveTo(d[d.size() - 2] + 0.1f);
    // Being near the line must not start the effects; only the crossing below does.
    EXPECT_EQ(effects->LiveEffectCount(), 0);
    MoveTo(d.back() + 0.01f);
    ASSERT_TRUE(movement->IsFinishLineReached());
    EXPECT_EQ(effects->LiveEffectCount(), 2);
    // Each effect hangs under the racer, so it moves along with it into the pool.
    for (const ParticleEffect* effect : engine::FindObjectsOfType<ParticleEffect>())
        EXPECT_EQ(effect->transform().parent(), &movement->transform());
}

}  // namespace
