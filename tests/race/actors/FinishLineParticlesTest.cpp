/*
 * Loads a track and checks where Validate puts the finish line particles: at the last node of the
 * slide, turned back along it and moved by the offset.
 */
#include "race/actors/FinishLineParticles.h"

#include "tests/race/track/TrackTestWorld.h"

namespace {

using engine::Vector3;

class FinishLineParticlesTest : public TrackTestWorld {};

TEST_F(FinishLineParticlesTest, SitsAtTheSlideEndInTheFrameOfItsLastSegment) {
    ASSERT_NE(LoadTrack(1), nullptr);
    const Slide& slide = CurrentSlide();
    auto* finish = engine::GameObject::Create("FinishLineParticles")->AddComponent<FinishLineParticles>();
    finish->offset = Vector3(0.0f, 2.0f, 3.0f);
    finish->Validate();
    const int last = slide.NodeCount() - 1;
    // The last two nodes give the facing, from the end towards the node before it. The offset (0,
    // 2, 3) must then measure 3 along forward and 2 along up.
    const Vector3 l = slide.WorldPosition(last), p = slide.WorldPosition(last - 1);
    const engine::Transform& t = finish->transform();
    EXPECT_GT(Vector3::Dot(t.forward(), (p - l).Normalized()), 0.9999f) << "looks back up the slide";
    EXPECT_NEAR(Vector3::Dot(t.position() - l, t.forward()), 3.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(t.position() - l, t.up()), 2.0f, 1e-3f);

    finish->gameObject()->SetActive(false);
    finish->offset = Vector3::zero;
    const Vector3 before = t.position();
    finish->Validate();
    EXPECT_EQ(t.position(), before) << "an inactive object is left alone";
}

}  // namespace
