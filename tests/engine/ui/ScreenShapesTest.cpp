#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShrinkToFit.h"
#include "engine/ui/UiBuilder.h"

namespace engine {
namespace {

class ScreenShapes : public ::testing::Test {
  protected:
    // The game's canvas: the portrait reference area, expanded to the window.
    static Canvas* ExpandingCanvas() {
        Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
        canvas->referenceResolution = {1080.0f, 1920.0f};
        canvas->expandToFit = true;
        return canvas;
    }
    // An element laid out by a data entry, turned with the window as the entry says.
    static RectTransform* Oriented(Canvas* canvas, const DataReader& entry) {
        RectTransform* panel = UiBuilder::CreateRect("Panel", canvas->gameObject(), UiLayout::Read(entry));
        OrientationLayout::Follow(panel->gameObject(), entry);
        return panel;
    }
};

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
        Canvas* canvas = ExpandingCanvas();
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
    Canvas* canvas = ExpandingCanvas();
    RectTransform* panel = Oriented(canvas, entry);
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

TEST_F(ScreenShapes, ALargeInterfaceSizeTakesTheCompactFormOfEachShape) {
    // A bottom bar upright, a side column on a window on its side; each has a compact form.
    const DataReader entry = DataReader::FromJson(
        "test.json", nlohmann::json::parse(R"({"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
            "position": [0, 0], "size": [0, 460], "compact": {"size": [0, 400]},
            "landscape": {"anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [1, 0], "size": [660, 0],
                          "compact": {"size": [600, 0]}}})"));
    struct Case {
        int width, height;
        float scale;
        Vector2 size;  // of the element, in canvas units
    };
    // At 150 % the canvas is two thirds of the reference; at 105 % it is within a tenth of it, on its side
    // not within three hundredths.
    const Case cases[] = {{540, 960, 1.0f, {1080, 460}},          {540, 960, 1.05f, {1080 / 1.05f, 460}},
                          {540, 960, 1.5f, {720, 400}},           {960, 540, 1.0f, {660, 1080}},
                          {960, 540, 1.02f, {660, 1080 / 1.02f}}, {960, 540, 1.05f, {600, 1080 / 1.05f}},
                          {960, 540, 1.5f, {600, 720}},           {1600, 720, 1.5f, {600, 720}}};
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        Canvas::SetInterfaceScale(c.scale);
        Canvas* canvas = ExpandingCanvas();
        RectTransform* panel = Oriented(canvas, entry);
        Application::RunFrame(1.0f / 60.0f);
        const Rect r = panel->CanvasRect();
        EXPECT_NEAR(r.width, c.size.x, 0.1f) << c.width << "x" << c.height << " at " << c.scale;
        EXPECT_NEAR(r.height, c.size.y, 0.1f) << c.width << "x" << c.height << " at " << c.scale;
    }
    // The player's choice changes it while the element is shown, without a new window.
    Canvas::SetInterfaceScale(1.0f);
    Application::RunFrame(1.0f / 60.0f);
    const auto panels = FindObjectsOfType<OrientationLayout>();
    ASSERT_FALSE(panels.empty());
    for (const OrientationLayout* shown : panels)
        EXPECT_NEAR(shown->GetComponent<RectTransform>()->CanvasRect().width, 660.0f, 0.1f);
}

TEST_F(ScreenShapes, APopupTooBigForItsCanvasShrinksToFitAboveTheBanner) {
    Screen::SetSize(540, 960);
    Canvas::SetInterfaceScale(1.5f);  // a canvas of 720 x 1280
    Canvas* canvas = ExpandingCanvas();
    UiLayout strip = UiLayout::Full();
    strip.anchorMax.y = 0.0f;
    strip.pivot = {0.5f, 0.0f};
    strip.size.y = 180.0f;
    RectTransform* banner = UiBuilder::CreateRect("Banner", canvas->gameObject(), strip);
    RectTransform* wide = UiBuilder::CreateRect("Wide", canvas->gameObject(),
                                                UiLayout::At({0.5f, 0.5f}, {0.0f, 0.0f}, {920.0f, 900.0f}));
    RectTransform* tall = UiBuilder::CreateRect("Tall", canvas->gameObject(),
                                                UiLayout::At({0.5f, 0.5f}, {0.0f, 70.0f}, {600.0f, 1560.0f}));
    RectTransform* small = UiBuilder::CreateRect("Small", canvas->gameObject(),
                                                 UiLayout::At({0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 300.0f}));
    for (RectTransform* popup : {wide, tall, small})
        popup->gameObject()->AddComponent<ShrinkToFit>()->above = banner;
    Application::RunFrame(1.0f / 60.0f);
    // Bound by the sides (720 less two margins of 20) and by the height above the banner.
    EXPECT_NEAR(wide->CanvasRect().width, 680.0f, 0.1f);
    const Rect t = tall->CanvasRect();
    EXPECT_NEAR(t.y, 180.0f + 20.0f, 0.1f);
    EXPECT_LE(t.y + t.height, 1280.0f - 20.0f + 0.1f);
    EXPECT_NEAR(t.width / t.height, 600.0f / 1560.0f, 1e-4f);
    // What fits keeps its size.
    EXPECT_FLOAT_EQ(small->CanvasRect().width, 300.0f);
    // Back at 100 % the popup takes its own size again.
    Canvas::SetInterfaceScale(1.0f);
    Application::RunFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(wide->CanvasRect().width, 920.0f);
}

}  // namespace
}  // namespace engine
