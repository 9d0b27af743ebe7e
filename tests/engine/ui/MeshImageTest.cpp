#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/Mesh.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/MeshImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/EngineTestWorld.h"

namespace engine {
namespace {

class MeshImageTest : public EngineTestWorld {
  protected:
    void TearDown() override {
        Application::SetVisualsShown(true);
        Time::SetTimeScale(1.0f);
        EngineTestWorld::TearDown();
    }

    MeshImage* Make(MeshPtr mesh) {
        auto* image = GameObject::Create("Picture")->AddComponent<MeshImage>();
        image->mesh = std::move(mesh);
        return image;
    }

    // Where each vertex of the mesh lands in the rectangle: x and y from -1 to 1 inside it, and z
    // from -1 (near) to 1 (far) inside the depth range drawn.
    static std::vector<Vector3> Projected(const MeshImage& image, float aspect) {
        const Matrix4x4 m = image.Projection(aspect) * image.ModelToEye(aspect);
        std::vector<Vector3> points;
        for (const Vector3& p : image.mesh->vertices)
            points.push_back(m.MultiplyPoint(p));
        return points;
    }
};

// A box away from its own origin: what is framed is the mesh, not the space it was built in.
MeshPtr OffCentreBox() {
    auto mesh = std::make_shared<Mesh>();
    mesh->Append(*Shapes::Box(Vector3(2.0f, 5.0f, 1.0f), Color::white),
                 Matrix4x4::TRS(Vector3(7.0f, -3.0f, 2.0f), Quaternion::identity, Vector3::one));
    return mesh;
}

TEST_F(MeshImageTest, AFramedMeshFillsItsRectangleTurnedAnyWayAndStaysInTheDrawnDepth) {
    MeshImage* image = Make(OffCentreBox());
    for (float aspect : {0.5f, 1.0f, 2.5f})
        for (float turn : {0.0f, 45.0f, 130.0f}) {
            image->rotation = Quaternion::Euler(30.0f, 0.0f, 10.0f);
            image->angle = turn;
            float lowX = 1e9f, highX = -1e9f, lowY = 1e9f, highY = -1e9f;
            for (const Vector3& p : Projected(*image, aspect)) {
                EXPECT_LE(std::abs(p.x), 1.0f) << "aspect " << aspect << " turn " << turn;
                EXPECT_LE(std::abs(p.y), 1.0f) << "aspect " << aspect << " turn " << turn;
                EXPECT_GT(p.z, -1.0f);
                EXPECT_LT(p.z, 1.0f);
                lowX = std::min(lowX, p.x), highX = std::max(highX, p.x);
                lowY = std::min(lowY, p.y), highY = std::max(highY, p.y);
            }
            // Centred, and not lost in a corner: the longer side of the box spans most of the view.
            EXPECT_NEAR(lowX + highX, 0.0f, 0.35f);
            EXPECT_NEAR(lowY + highY, 0.0f, 0.35f);
            EXPECT_GT(std::max(highX - lowX, highY - lowY), 1.0f) << "aspect " << aspect << " turn " << turn;
        }
}

TEST_F(MeshImageTest, APlacedMeshStandsWhereTheEyeSeesItsViewPosition) {
    MeshImage* image = Make(OffCentreBox());
    image->viewPosition = Vector3(0.5f, -1.0f, 20.0f);
    image->fieldOfView = 40.0f;
    const float aspect = 0.75f;
    const float tanHalf = std::tan(20.0f * 3.14159265f / 180.0f);
    // The centre of the box's bounds (7, -3, 2) goes to the view position whatever the turn.
    for (float turn : {0.0f, 90.0f, 200.0f}) {
        image->angle = turn;
        const Matrix4x4 m = image->Projection(aspect) * image->ModelToEye(aspect);
        const Vector3 centre = m.MultiplyPoint(Vector3(7.0f, -3.0f, 2.0f));
        EXPECT_NEAR(centre.x, 0.5f / (20.0f * tanHalf * aspect), 1e-4f);
        EXPECT_NEAR(centre.y, -1.0f / (20.0f * tanHalf), 1e-4f);
        for (const Vector3& p : Projected(*image, aspect)) {
            EXPECT_GT(p.z, -1.0f);
            EXPECT_LT(p.z, 1.0f);
        }
    }
    // A nearer mesh looks bigger.
    auto height = [&] {
        float low = 1e9f, high = -1e9f;
        for (const Vector3& p : Projected(*image, aspect))
            low = std::min(low, p.y), high = std::max(high, p.y);
        return high - low;
    };
    const float far = height();
    image->viewPosition.z = 10.0f;
    EXPECT_NEAR(height(), far * 2.0f, far * 0.2f);
}

TEST_F(MeshImageTest, ItTurnsOnUnscaledTimeOnlyWhereFramesAreShown) {
    MeshImage* image = Make(Shapes::Box(Vector3::one, Color::white));
    image->rotation = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    image->turnSpeed = 45.0f;
    Time::SetTimeScale(0.0f);  // a paused game: the picture turns on
    RunFrames(120);
    EXPECT_NEAR(image->angle, 90.0f, 0.01f);
    // The turn comes after its own pose: the box tipped forward, then turned about the vertical.
    const Vector3 up = image->Pose() * Vector3::up;
    const Vector3 expected = Quaternion::AngleAxis(90.0f, Vector3::up) * Vector3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR((up - expected).Magnitude(), 0.0f, 1e-4f);

    // Seen from above, the top tips towards the eye (which looks down +z), whatever the turn.
    image->rotation = Quaternion::identity;
    image->lookDown = 30.0f;
    const Vector3 tipped = image->Pose() * Vector3::up;
    EXPECT_NEAR(tipped.y, std::cos(30.0f * 3.14159265f / 180.0f), 1e-4f);
    EXPECT_NEAR(tipped.z, -0.5f, 1e-4f);

    // A full turn comes back to the start rather than growing without end.
    RunFrames(960);
    EXPECT_GE(image->angle, 0.0f);
    EXPECT_LT(image->angle, 360.0f);

    Application::SetVisualsShown(false);
    const float before = image->angle;
    RunFrames(60);
    EXPECT_EQ(image->angle, before);
}

TEST_F(MeshImageTest, APictureOverAButtonLeavesThePointerToTheButton) {
    Screen::SetSize(540, 960);
    GameObject* canvas = UiBuilder::CreateCanvas("Canvas")->gameObject();
    const UiLayout centre = UiLayout::At({0.5f, 0.5f}, {0, 0}, {300, 300});
    Button* button = UiBuilder::CreateButton("Buy", canvas, centre, "");
    // The button's icon, drawn over it as a later sibling.
    GameObject* icon = UiBuilder::CreateRect("Icon", canvas, centre)->gameObject();
    icon->AddComponent<MeshImage>()->mesh = Shapes::Box(Vector3::one, Color::white);
    RunFrames(1);
    EXPECT_EQ(EventSystem::ButtonAt({270, 480}), button);
}

}  // namespace
}  // namespace engine
