#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/Camera.h"
#include "park/sim/ParkCamera.h"
#include "tests/TestWorld.h"

namespace {

using engine::Rect;
using engine::Vector3;

class ParkCameraFit : public TestWorld {
  protected:
    // Where the fitted camera puts each point, in screen pixels.
    std::vector<Vector3> Project(const std::vector<Vector3>& points, const ParkCamera::Pose& pose, float fov,
                                 int width, int height) {
        engine::Screen::SetSize(width, height);
        auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->fieldOfView = fov;
        camera->transform().SetPositionAndRotation(pose.position, pose.rotation);
        std::vector<Vector3> shown;
        for (const Vector3& p : points)
            shown.push_back(camera->WorldToScreenPoint(p));
        return shown;
    }
    // A park-like spread: a yard with things standing on it.
    static std::vector<Vector3> Yard() {
        std::vector<Vector3> points;
        for (float x = -10.0f; x <= 10.0f; x += 5.0f)
            for (float z = -14.0f; z <= 18.0f; z += 8.0f) {
                points.emplace_back(x, 0.0f, z);
                points.emplace_back(x, 3.0f, z);
            }
        return points;
    }
};

TEST_F(ParkCameraFit, EveryPointLandsInTheFreePartAsLargeAsItCan) {
    struct Case {
        int width, height;
        Rect free;
        float pitch;
    };
    const Case cases[] = {{540, 960, Rect(0, 320, 540, 520), 42.0f},
                          {960, 540, Rect(0, 50, 630, 425), 30.0f},
                          {1600, 720, Rect(0, 67, 1147, 566), 30.0f}};
    for (const Case& c : cases) {
        const std::vector<Vector3> points = Yard();
        const ParkCamera::Pose pose =
            ParkCamera::Fit(points, c.pitch, 0.0f, 40.0f, static_cast<float>(c.width),
                            static_cast<float>(c.height), c.free, {});
        const std::vector<Vector3> shown = Project(points, pose, 40.0f, c.width, c.height);
        // How far the nearest point keeps from the margin the fit leaves inside the free part's edges.
        const float mx = ParkCamera::kMargin * c.free.width, my = ParkCamera::kMargin * c.free.height;
        float slack = 1e9f;
        for (const Vector3& p : shown) {
            ASSERT_GT(p.z, 0.0f);
            EXPECT_TRUE(c.free.Contains({p.x, p.y}))
                << c.width << "x" << c.height << ": " << p.x << ", " << p.y;
            slack = std::min({slack, p.x - c.free.x - mx, c.free.x + c.free.width - p.x - mx,
                              p.y - c.free.y - my, c.free.y + c.free.height - p.y - my});
        }
        // A point touches that margin: no nearer camera would show them all.
        EXPECT_LT(slack, 1.0f) << c.width << "x" << c.height;
    }
}

TEST_F(ParkCameraFit, PointsKeepClearOfTheSideButtons) {
    const Rect free(0, 320, 540, 520);
    // The two corner buttons just above the bottom panel.
    const std::vector<Rect> buttons = {Rect(15, 330, 90, 95), Rect(395, 330, 130, 95)};
    // A gate in front of the middle of the yard.
    std::vector<Vector3> points = Yard();
    points.emplace_back(0.0f, 0.0f, -20.0f);
    const ParkCamera::Pose pose = ParkCamera::Fit(points, 42.0f, 0.0f, 40.0f, 540.0f, 960.0f, free, buttons);
    const std::vector<Vector3> shown = Project(points, pose, 40.0f, 540, 960);
    for (const Vector3& p : shown) {
        EXPECT_TRUE(free.Contains({p.x, p.y}));
        for (const Rect& b : buttons)
            EXPECT_FALSE(b.Contains({p.x, p.y})) << p.x << ", " << p.y << " under a button";
    }
    // The gate comes down between them, lower than their tops: the rest need not rise above them all.
    EXPECT_LT(shown.back().y, 425.0f);
}

TEST_F(ParkCameraFit, TheFreePartIsWhatThePanelsAcrossTheWindowLeave) {
    std::vector<Rect> obstacles;
    const Rect free = ParkCamera::FreeRect(
        540.0f, 960.0f, {Rect(0, 840, 540, 120), Rect(0, 90, 540, 230), Rect(15, 330, 90, 95)}, obstacles);
    EXPECT_FLOAT_EQ(free.y, 320.0f);
    EXPECT_FLOAT_EQ(free.y + free.height, 840.0f);
    EXPECT_FLOAT_EQ(free.width, 540.0f);
    ASSERT_EQ(obstacles.size(), 1u);
    // A panel standing the window's height at its side takes the side.
    const Rect wide =
        ParkCamera::FreeRect(960.0f, 540.0f, {Rect(630, 50, 330, 425), Rect(0, 475, 960, 65)}, obstacles);
    EXPECT_FLOAT_EQ(wide.x + wide.width, 630.0f);
    EXPECT_FLOAT_EQ(wide.y + wide.height, 475.0f);
}

}  // namespace
