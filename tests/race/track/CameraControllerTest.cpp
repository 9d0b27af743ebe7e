/*
 * Checks where the chase camera stands, where it looks and how wide it sees, against fixed
 * settings on track 2. Initialize takes in the settings and the cinematic mode, so tests change
 * those first; Enable then lets the camera follow. MoveTo puts the racer at a distance along the
 * slide, and Step or RunFrames gives the camera time to react. The booster tests watch the field
 * of view widen and settle again.
 */
#include "race/track/CameraController.h"

#include "engine/core/World.h"
#include "race/actors/PlayerController.h"
#include "tests/race/track/TrackTestWorld.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class CameraControllerTest : public TrackTestWorld {
  protected:
    void SetUp() override {
        TrackTestWorld::SetUp();
        ASSERT_NE(LoadTrack(2), nullptr);
        engine::ActivationBatch batch;
        game = engine::GameObject::Create("GameController")->AddComponent<GameController>();
        // The expected offsets, angles and views in the tests are worked out from these values, so
        // a change here has to be carried through to them.
        GameSettings& s = game->MutableGameSettings();
        s.CameraZoom = 60.0f;
        s.CameraDistance = 10.0f;
        s.CameraElevation = 4.0f;
        s.CameraRotation = 12.0f;
        s.CameraPrediction = 5;
        s.CameraPositionEasing = 0.4f;
        s.CameraRotationEasing = 5.0f;
        player = RacerPrefab::Create("Player", "Player");
        camera = engine::GameObject::Create("CameraController")->AddComponent<CameraController>();
        camera->mainCamera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->playerMovement = player;
    }
    GameSettings& Settings() { return game->MutableGameSettings(); }
    // Places the racer directly by distance, without a physics run; the defaults keep it in the
    // middle of the slide and heading straight on.
    void MoveTo(float distance, float horizontal = 0.0f, float jump = 0.0f) {
        player->Move(
            MovementData(distance, horizontal, Vector2(0.0f, 1.0f), 0.0f, jump, 0.0f, false, 0, 1, 0));
    }
    // Runs frames and returns the widest field of view seen.
    float WidestViewOver(int frames) {
        // The view widens and then narrows again, so a reading after the last frame would miss the
        // peak.
        float widest = 0.0f;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            widest = std::max(widest, camera->mainCamera->fieldOfView);
        }
        return widest;
    }
    GameController* game = nullptr;
    Movement* player = nullptr;
    CameraController* camera = nullptr;
};

TEST_F(CameraControllerTest, PresentationModesSetTheirValuesAndOthersKeepThePrevious) {
    struct Case {
        int mode;
        CameraController::Presentation expected;
    };
    // The order of the rows matters, because one controller goes through them in turn: modes 4 and
    // -1 have no values of their own and must still show those of mode 3.
    const Case cases[] = {
        {0, {1, 1, 1, 0, 0, 0}},      {1, {-1, -1, 22, 0, 0, 20}},  {2, {1, -1, -1, 90, 12, 35}},
        {3, {1, 1, -1, -90, 12, 35}}, {4, {1, 1, -1, -90, 12, 35}}, {-1, {1, 1, -1, -90, 12, 35}},
    };
    for (const Case& c : cases) {
        Settings().CinematicMode = c.mode;
        camera->Initialize();
        const CameraController::Presentation& p = camera->CurrentPresentation();
        EXPECT_EQ(p.forwardMultiplier, c.expected.forwardMultiplier) << "mode " << c.mode;
        EXPECT_EQ(p.rightMultiplier, c.expected.rightMultiplier) << "mode " << c.mode;
        EXPECT_EQ(p.distanceMultiplier, c.expected.distanceMultiplier) << "mode " << c.mode;
        EXPECT_EQ(p.sideOffsetRotation, c.expected.sideOffsetRotation) << "mode " << c.mode;
        EXPECT_EQ(p.sideDistance, c.expected.sideDistance) << "mode " << c.mode;
        EXPECT_EQ(p.additionalRotation, c.expected.additionalRotation) << "mode " << c.mode;
    }
}

TEST_F(CameraControllerTest, UnknownModeOnAFreshControllerStillGivesAWorkingCamera) {
    Settings().CinematicMode = 9;
    camera->Initialize();
    EXPECT_EQ(camera->CurrentPresentation().forwardMultiplier, 1.0f) << "mode 0's values, not zeros";
    // Multipliers of zero would collapse the forward vector, which this length check would catch.
    EXPECT_GT(camera->Forward().SqrMagnitude(), 0.5f);
}

TEST_F(CameraControllerTest, InitializeDerivesOffsetsFromSettingsAndMode) {
    Settings().CinematicMode = 2;
    camera->Initialize();
    EXPECT_FALSE(camera->IsCameraEnabled());
    EXPECT_EQ(camera->mainCamera->fieldOfView, 60.0f);
    EXPECT_EQ(camera->CameraPredictionNodeOffset(), 5);
    // Mode 2 puts the camera 12 to the side, 4 + 35 / 3 = 15.67 up, and 10 x -1 = -10 along the
    // slide.
    EXPECT_EQ(camera->OffsetPosition(), Vector3(12.0f, 4.0f + 35.0f / 3.0f, -10.0f));
    EXPECT_EQ(camera->OffsetRotation(), Vector3(12.0f + 35.0f, 90.0f, 0.0f));
    // The position easing is half the setting, 0.4 / 2 = 0.2, while the rotation easing is taken
    // over as it is.
    EXPECT_FLOAT_EQ(camera->PositionEasing(), 0.2f);
    EXPECT_FLOAT_EQ(camera->RotationEasing(), 5.0f);
}

TEST_F(CameraControllerTest, StartsBehindAndAboveTheStartNodeLookingDownTheSlide) {
    camera->Initialize();
    const Slide& slide = CurrentSlide();
    const Vector3 a = slide.WorldPosition(0), b = slide.WorldPosition(1);
    const Vector3 down = (b - a).Normalized();
    const engine::Transform& eye = camera->mainCamera->transform();
    // Projecting the offset from the node onto the slide's direction gives a signed distance, so
    // -10 is ten units behind; the projection onto the normal below gives the height of 4.
    EXPECT_NEAR(Vector3::Dot(eye.position() - a, down), -10.0f, 0.5f);
    EXPECT_NEAR(Vector3::Dot(eye.position() - a, slide.WorldNormal(0)), 4.0f, 0.5f);
    // The cosine of 12 degrees is about 0.98, which leaves some room above 0.9.
    EXPECT_GT(Vector3::Dot(eye.forward(), down), 0.9f) << "tilted by 12 degrees only";
}

TEST_F(CameraControllerTest, FollowsOnlyWhileEnabled) {
    camera->Initialize();
    // The racer is put at node 200, far from the waiting camera, so any following would show at
    // once in the exact comparison below.
    player->Initialize(200);
    MoveTo(CurrentSlide().NodeDistances()[200]);
    const Vector3 start = camera->mainCamera->transform().position();
    Step(20);
    EXPECT_EQ(camera->mainCamera->transform().position(), start);
    camera->Enable();
    // The camera eases towards its place, so it gets 200 steps to close the gap; the limit of 20
    // is twice the set camera distance.
    Step(200);
    EXPECT_LT(Vector3::Distance(camera->mainCamera->transform().position(), player->PositionOnPath()), 20.0f)
        << "caught up with the racer";
    camera->Disable();
    const Vector3 parked = camera->mainCamera->transform().position();
    Step(10);
    EXPECT_EQ(camera->mainCamera->transform().position(), parked);
}

TEST_F(CameraControllerTest, LookAheadIsClampedToTheLastNode) {
    camera->Initialize();
    const int last = CurrentSlide().NodeCount() - 1;
    // The look-ahead is 5 nodes: 100 gives 105, while last - 2 would give last + 3 and is held at
    // last.
    EXPECT_EQ(camera->PredictionNode(100), 105);
    EXPECT_EQ(camera->PredictionNode(last - 2), last);
    EXPECT_EQ(camera->PredictionNode(last), last);
}

TEST_F(CameraControllerTest, WithoutPredictionTheFrameIsTheRacersOwn) {
    camera->isCameraPredictionEnabled = false;
    camera->Initialize();
    camera->Enable();
    player->Initialize(300);
    // The racer creeps less than one unit in 100 steps, so the eased frame has time to settle on
    // the racer's own. A dot product of 0.9999 allows a difference of about 0.8 degrees.
    for (int i = 0; i < 100; ++i) {
        MoveTo(CurrentSlide().NodeDistances()[301] + 0.01f * static_cast<float>(i));
        Step();
    }
    EXPECT_GT(Vector3::Dot(camera->Forward().Normalized(), player->Forward()), 0.9999f);
    EXPECT_GT(Vector3::Dot(camera->Up().Normalized(), player->Up()), 0.9999f);
}

TEST_F(CameraControllerTest, ReversedModeKeepsLookingBackUpTheSlide) {
    Settings().CinematicMode = 1;
    camera->Initialize();
    camera->Enable();
    player->Initialize(300);
    Vector3 previous = camera->Forward();
    for (int i = 0; i < 60; ++i) {
        MoveTo(CurrentSlide().NodeDistances()[301] + 0.05f * static_cast<float>(i));
        Step();
        // Successive directions may differ by about 25 degrees at most. A camera that flipped to
        // face down the slide would give a product near -1, even if it flipped back before the
        // last step.
        ASSERT_GT(Vector3::Dot(camera->Forward().Normalized(), previous.Normalized()), 0.9f)
            << "no turn-about at step " << i;
        previous = camera->Forward();
    }
    EXPECT_LT(Vector3::Dot(camera->Forward().Normalized(), player->Forward()), -0.9f);
}

TEST_F(CameraControllerTest, SpeedEffectTargets) {
    struct Case {
        float zoom, multiplier, widest;
    };
    // The rows fit zoom x 1.4 x multiplier, held between the zoom and 135: 60 gives 84, and 75.6
    // at 0.9; 100 would give 140 and stops at 135; 60 at 0.5 would give 42 and stays at 60.
    const Case cases[] = {
        {60.0f, 1.0f, 84.0f}, {60.0f, 0.9f, 75.6f}, {100.0f, 1.0f, 135.0f}, {60.0f, 0.5f, 60.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(CameraController::SpeedBoosterFovTarget(c.zoom, c.multiplier), c.widest, 1e-4f)
            << c.zoom << " x " << c.multiplier;
}

TEST_F(CameraControllerTest, BoosterWidensTheViewAndSettlesBack) {
    camera->Initialize();
    camera->Enable();
    camera->ActivateSpeedBoosterEffect(1.0f);
    EXPECT_TRUE(camera->IsSpeedBoosterEffectRunning());
    EXPECT_NEAR(WidestViewOver(40), 84.0f, 0.01f);
    RunSeconds(2.0);
    EXPECT_FALSE(camera->IsSpeedBoosterEffectRunning());
    EXPECT_NEAR(camera->mainCamera->fieldOfView, 60.0f, 0.05f);
}

TEST_F(CameraControllerTest, RampRestartsTheEffectFromThePresentView) {
    camera->Initialize();
    camera->Enable();
    camera->ActivateSpeedBoosterEffect(1.0f);
    RunFrames(10);
    const float midway = camera->mainCamera->fieldOfView;
    ASSERT_GT(midway, 60.0f);
    // The second effect replaces the first in mid-course: its peak is 84 x 0.9 = 75.6, and the
    // view must not run on to the 84 of the first.
    camera->ActivateSpeedBoosterEffect(0.9f);
    RunFrames(1);
    EXPECT_LE(camera->mainCamera->fieldOfView, 75.6f);
    EXPECT_NEAR(WidestViewOver(40), 75.6f, 0.01f);
}

TEST_F(CameraControllerTest, BoosterWhileDisabledLeavesTheView) {
    camera->Initialize();
    // Enable has not been called, so the request is dropped and not kept for later; the view stays
    // at exactly 60 in each of the 30 frames.
    camera->ActivateSpeedBoosterEffect(1.0f);
    EXPECT_FALSE(camera->IsSpeedBoosterEffectRunning());
    EXPECT_EQ(WidestViewOver(30), 60.0f);
}

// The race's player controller says where the player starts, and the camera waits there.
TEST_F(CameraControllerTest, StartsAtThePlayersStartNode) {
    // The controller has to exist before the camera's Initialize, which is when the start node is
    // looked up. Without one, as in the test from the start node above, the camera waits at node
    // 0.
    engine::GameObject::Create("PlayerController")->AddComponent<PlayerController>()->playerInitialNodeIndex =
        20;
    camera->Initialize();
    const Slide& slide = CurrentSlide();
    const Vector3 a = slide.WorldPosition(20), b = slide.WorldPosition(21);
    const engine::Transform& eye = camera->mainCamera->transform();
    EXPECT_NEAR(Vector3::Dot(eye.position() - a, (b - a).Normalized()), -10.0f, 0.5f);
    EXPECT_NEAR(Vector3::Dot(eye.position() - a, slide.WorldNormal(20)), 4.0f, 0.5f);
}

}  // namespace
