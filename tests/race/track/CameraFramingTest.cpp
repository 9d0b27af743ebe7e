#include <algorithm>
#include <vector>

#include "app/game/AutoplayDriver.h"
#include "engine/core/Application.h"
#include "engine/fx/Camera.h"
#include "race/track/CameraController.h"
#include "race/track/Movement.h"
#include "race/track/TrackController.h"
#include "tests/race/RaceSceneTest.h"

namespace {

// Where the player's racer was in one frame.
struct Shot {
    float x, y;   // shares of the width from the left and of the height from the top
    float depth;  // metres in front of the camera
    bool jumping, boosted, finished;
};

// The chase camera's promise, ridden through whole races by the autoplay bot: the player's
// racer sits low and central whatever the slide does (bends, ramps, boosters, the finish pool).
class CameraFraming : public RaceSceneTest {
  protected:
    std::vector<Shot> RideOneRace(int width, int height, BotSkill skill) {
        engine::Screen::SetSize(width, height);
        BootToStart();
        StartRace();
        AutoplayDriver hands(skill);
        const Movement& racer = *PlayerController::Instance()->Movement();
        const CameraController& camera = *CameraController::Instance();
        const int entrance = TrackController::Instance()->TrackEntranceAttachIndex();
        const float restingView = game()->GameSettings().CameraZoom;
        std::vector<Shot> shots;
        for (int frame = 0; frame < 8000 && game()->gameState == GameState::Race; ++frame) {
            hands.Tick();
            RunFrames(1);
            // Before the entrance the racer drops from the start platform onto the slide.
            if (racer.CurrentNodeIndex() < entrance) continue;
            const engine::Vector3 p = camera.mainCamera->WorldToScreenPoint(racer.transform().position());
            shots.push_back({p.x / static_cast<float>(width), 1.0f - p.y / static_cast<float>(height), p.z,
                             racer.IsJumping(), camera.mainCamera->fieldOfView > restingView + 1.0f,
                             racer.IsFinishLineReached()});
        }
        hands.Release();
        return shots;
    }
};

TEST_F(CameraFraming, ThePlayersRacerStaysLowAndCentralThroughWholeRaces) {
    struct Case {
        int width, height;
        BotSkill skill;
        float minX, maxX;  // the central box
        float minY, maxY;
    };
    // Portrait at every phone size has one aspect; landscape shows more slide to each side.
    const Case cases[] = {
        {540, 960, BotSkill::Skilled, 0.3f, 0.7f, 0.5f, 0.8f},
        {540, 960, BotSkill::Casual, 0.3f, 0.7f, 0.5f, 0.8f},
        {960, 540, BotSkill::Skilled, 0.38f, 0.62f, 0.42f, 0.8f},
    };
    for (const Case& c : cases) {
        ResetAll();
        SetUp();
        const std::vector<Shot> shots = RideOneRace(c.width, c.height, c.skill);
        ASSERT_GT(shots.size(), 1000u) << c.width << "x" << c.height;
        int jumps = 0, boosts = 0, finish = 0;
        float nearest = 1e9f, farthest = 0.0f;
        for (size_t i = 0; i < shots.size(); ++i) {
            const Shot& s = shots[i];
            jumps += s.jumping;
            boosts += s.boosted;
            finish += s.finished;
            ASSERT_TRUE(s.x >= c.minX && s.x <= c.maxX && s.y >= c.minY && s.y <= c.maxY)
                << c.width << "x" << c.height << " frame " << i << " on the slide: racer at (" << s.x << ", "
                << s.y << ")" << (s.jumping ? " jumping" : "") << (s.boosted ? " boosted" : "")
                << (s.finished ? " past the finish" : "");
            if (s.finished) continue;  // the glide into the pool runs per frame, the camera per step
            nearest = std::min(nearest, s.depth);
            farthest = std::max(farthest, s.depth);
        }
        EXPECT_LT(farthest / nearest, 1.35f)
            << c.width << "x" << c.height << ": a steady distance, " << nearest << " to " << farthest << " m";
        EXPECT_GT(jumps, 100) << "the race went over ramps";
        EXPECT_GT(boosts, 100) << "and took boosters";
        EXPECT_GT(finish, 20) << "and reached the pool";
    }
}

}  // namespace
