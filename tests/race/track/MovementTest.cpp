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
    void SetUp() override {
        TrackTestWorld::SetUp();
        ASSERT_NE(LoadTrack(2), nullptr);
        movement = RacerPrefab::Create("Racer", "Opponent");
    }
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
    MoveTo(d[100]);
    EXPECT_EQ(movement->CurrentNodeIndex(), 100) << "the first move steps back";
    MoveTo(d[640] + 0.1f);
    EXPECT_EQ(movement->CurrentNodeIndex(), 640);
    MoveTo(d[633] - 0.1f);
    EXPECT_EQ(movement->CurrentNodeIndex(), 632);
    EXPECT_EQ(slide.FindNodeIndex(d[900] + 0.01f, 10), 900);
    EXPECT_EQ(slide.FindNodeIndex(d[5] - 0.01f, 900), 4);
    EXPECT_EQ(slide.FindNodeIndex(-5.0f, 900), 1) << "the back search stops at node 1";
    EXPECT_FLOAT_EQ(slide.SectionFraction(d[10], 10), 0.0f);
    EXPECT_NEAR(slide.SectionFraction((d[10] + d[11]) / 2, 10), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(slide.SectionFraction(d[12], 10), 1.0f);
}

TEST_F(MovementOnTrack, RacerSitsOnTheTubeFloorAndRisesOverTheRim) {
    movement->Initialize(300);
    const auto& d = CurrentSlide().NodeDistances();
    MoveTo(d[300] + 0.5f, 0.0f);
    const Vector3 bottom = movement->WorldPosition();
    EXPECT_NEAR(Vector3::Distance(bottom, movement->PositionOnPath()), 2.0f * Movement::SlideHeight * 1.075f,
                1e-3f);
    MoveTo(d[300] + 0.5f, 1.3f);
    EXPECT_FLOAT_EQ(movement->Horizontal(), 0.95f);
    EXPECT_FLOAT_EQ(movement->RawHorizontal(), 1.3f);
    const Vector2 rim = Movement::FindEllipseSegmentIntersections(0.95f);
    const Vector3 radial =
        engine::Quaternion::AngleAxis(std::atan2(rim.y, rim.x) * 57.29578f + 90.0f, movement->Forward()) *
        -movement->Up();
    const Vector3 expected = movement->PositionOnPath() +
                             radial * rim.Magnitude() * 2.0f * Movement::SlideHeight + movement->Up() * 0.3f;
    EXPECT_LT(Vector3::Distance(movement->WorldPosition(), expected), 1e-3f) << "lifted by the 0.3 overshoot";
}

TEST(EllipseFloor, LowerIntersectionOfTheVerticalThroughTheHorizontal) {
    for (float h : {-1.0f, -0.6f, 0.0f, 0.3f, 0.95f, 1.0f}) {
        const Vector2 p = Movement::FindEllipseSegmentIntersections(h);
        EXPECT_NEAR(p.x, Movement::SlideWidght / 2 * h, 1e-4f);
        EXPECT_NEAR(p.y, -Movement::SlideHeight / 2 * std::sqrt(std::max(0.0f, 1 - h * h)), 1e-3f) << h;
    }
}

TEST(FinishPool, LanesFallBackInTheirOrderAndRunDry) {
    engine::ResetEngine();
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
    area->Reset();
    using L = EndAreaLocation;
    struct Case {
        L asked;
        float x;
    };
    // Right -> Center -> Left; Center -> Right -> Left; Left -> Center -> Right; last listed first.
    for (Case c : {Case{L::Left, -2}, Case{L::Right, 20}, Case{L::Right, 10}, Case{L::Center, -1}})
        EXPECT_FLOAT_EQ(area->GetNextFreePosition(c.asked).x, c.x);
    EXPECT_EQ(area->GetNextFreePosition(L::Center), Vector3::zero);
    area->Reset();
    EXPECT_FLOAT_EQ(area->GetNextFreePosition(L::Center).x, 10);
    EXPECT_FLOAT_EQ(area->GetNextFreePosition(L::Center).x, 20) << "center falls back to the right first";
    engine::ResetEngine();
}

TEST_F(MovementOnTrack, CrossingTheFinishPicksTheLaneOfTheSteeringAndThenIgnoresMoves) {
    const auto& d = CurrentSlide().NodeDistances();
    Track& track = *TrackController::Instance()->Track();
    track.Initialize();
    SlideEndArea& area = *track.SlideEndArea();
    const int lefts = area.FreeCount(EndAreaLocation::Left);
    movement->Initialize(static_cast<int>(d.size()) - 10);
    MoveTo(d[d.size() - 2] + 0.1f, 0.0f, -0.5f);
    EXPECT_TRUE(movement->IsNearFinishLine());
    EXPECT_FALSE(movement->IsFinishLineReached());
    MoveTo(d.back() + 0.01f, 0.0f, -0.5f);
    ASSERT_TRUE(movement->IsFinishLineReached());
    EXPECT_EQ(area.FreeCount(EndAreaLocation::Left), lefts - 1);
    EXPECT_EQ(movement->EndAreaPosition(),
              track.SlideEndArea()->leftNodeTransforms.back()->transform().position());
    const float distance = movement->DistanceCovered();
    MoveTo(d.back() + 50.0f, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(movement->DistanceCovered(), distance);
    RunSeconds(8.0);
    EXPECT_TRUE(movement->IsFinishTransitionDone());
}

TEST_F(MovementOnTrack, CrossingTheFinishSplashesAndRipplesAroundTheRacer) {
    EffectController* effects = nullptr;
    {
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
    EXPECT_EQ(effects->LiveEffectCount(), 0);
    MoveTo(d.back() + 0.01f);
    ASSERT_TRUE(movement->IsFinishLineReached());
    EXPECT_EQ(effects->LiveEffectCount(), 2);
    for (const ParticleEffect* effect : engine::FindObjectsOfType<ParticleEffect>())
        EXPECT_EQ(effect->transform().parent(), &movement->transform());
}

}  // namespace
