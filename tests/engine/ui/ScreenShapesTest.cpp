#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace engine {
namespace {

class ScreenShapes : public ::testing::Test {};

TEST_F(ScreenShapes, AnExpandingCanvasKeepsTheWholeReferenceOnEveryShape) {
    struct Case {
        int width, height;
        float scale;  // screen pixels per canvas unit
    };
    // Tall phones gain height, tablets width; a landscape window takes the reference on its side.
    const Case cases[] = {{540, 960, 0.5f}, {720, 1600, 720.0f / 1080.0f}, {1536, 2048, 2048.0f / 1920.0f},
                          {960, 540, 0.5f}, {1600, 720, 720.0f / 1080.0f}, {1080, 1920, 1.0f}};
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
        canvas->referenceResolution = {1080.0f, 1920.0f};
        canvas->expandToFit = true;
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale) << c.width << "x" << c.height;
        const Vector2 size = canvas->Size();
        const bool wide = c.width > c.height;
        EXPECT_GE(size.x + 0.01f, wide ? 1920.0f : 1080.0f) << c.width << "x" << c.height;
        EXPECT_GE(size.y + 0.01f, wide ? 1080.0f : 1920.0f) << c.width << "x" << c.height;
    }
}

TEST_F(ScreenShapes, AnOrientedElementTakesItsLandscapeLayoutWhenTheWindowTurns) {
    const DataReader entry = DataReader::FromJson(
        "test.json", nlohmann::json::parse(R"({"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
            "position": [0, 180], "size": [0, 460],
            "landscape": {"anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0], "size": [660, -230]}})"));
    Screen::SetSize(540, 960);
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    canvas->referenceResolution = {1080.0f, 1920.0f};
    canvas->expandToFit = true;
    RectTransform* panel = UiBuilder::CreateRect("Panel", canvas->gameObject(), UiLayout::Read(entry));
    OrientationLayout::Follow(panel->gameObject(), entry);
    Application::RunFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(panel->CanvasRect().width, 1080.0f);
    EXPECT_FLOAT_EQ(panel->CanvasRect().y, 180.0f);

    Screen::SetSize(960, 540);
    Application::RunFrame(1.0f / 60.0f);
    // At the side, from the entry's own bottom (the landscape one names no position) to 230 below the top.
    const Rect wide = panel->CanvasRect();
    EXPECT_FLOAT_EQ(wide.width, 660.0f);
    EXPECT_FLOAT_EQ(wide.x + wide.width, 1920.0f);
    EXPECT_FLOAT_EQ(wide.y, 180.0f);
    EXPECT_FLOAT_EQ(wide.y + wide.height, 1080.0f - 230.0f + 180.0f);

    Screen::SetSize(540, 960);
    Application::RunFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(panel->CanvasRect().width, 1080.0f);
    // An entry without a landscape layout gets nothing to turn it.
    const DataReader fixed = DataReader::FromJson(
        "fixed.json",
        nlohmann::json::parse(
            R"({"anchorMin": [0, 0], "anchorMax": [0, 0], "position": [0, 0], "size": [10, 10]})"));
    RectTransform* still = UiBuilder::CreateRect("Still", canvas->gameObject(), UiLayout::Read(fixed));
    OrientationLayout::Follow(still->gameObject(), fixed);
    EXPECT_EQ(still->GetComponent<OrientationLayout>(), nullptr);
}

}  // namespace
}  // namespace engine
