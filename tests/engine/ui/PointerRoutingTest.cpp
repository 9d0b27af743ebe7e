/*
 * Sends scripted pointer and touch events through whole frames and checks which button, if any,
 * ends up clicked. It also checks what that routing rests on: how a canvas scales to the window,
 * how rectangles follow their parents, and how groups and canvas order decide what is reachable.
 * Layouts are given in canvas units of a 1080 x 1920 reference, while taps are in screen pixels,
 * so at the usual scale of 0.5 the canvas centre (540, 960) is tapped at (270, 480).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/FreshContexts.h"

namespace engine {
namespace {

// Clicks are collected by button name in the order they arrive, so one comparison shows both the
// receiver and the absence of others. The scripted input belongs to the fixture and must be
// detached from Input before it is destroyed.
class Interface : public ::testing::Test {
  protected:
    ScriptedInput input;

    // The reset leaves the screen at 540 x 960, half the reference resolution: scale 0.5.
    void SetUp() override { Reset(); }
    // The engine reset also forgets the input backend.
    void Reset() {
        FreshContexts::Restart();
        Input::SetBackend(&input);
    }
    void TearDown() override { Input::SetBackend(nullptr); }

    // Counts clicks per button name.
    Button* Counted(Button* button) {
        // The name is copied into the handler when it is subscribed, so the record does not depend
        // on looking the object up at click time.
        button->onClick.Subscribe([this, name = button->gameObject()->name] { clicks.push_back(name); });
        return button;
    }
    // The press and the release are handled within one frame. The position is in screen pixels,
    // not canvas units.
    void Tap(Vector2 screen) {
        input.Click(screen);
        Application::RunFrame(1.0f / 60.0f);
    }

    std::vector<std::string> clicks;
};

TEST_F(Interface, CanvasScalesTheReferenceLayoutToTheWindow) {
    struct Case {
        int width, height;
        float match, scale;
    };
    // The match value blends the width and height ratios. For 1080 x 960 these are 1 and 0.5: a
    // match of 0 takes the width's, 1 takes the height's, and 0.5 gives their geometric mean, the
    // square root of 0.5, rather than the average of 0.75.
    for (Case c : {Case{540, 960, 0.5f, 0.5f}, Case{2160, 3840, 0.0f, 2.0f}, Case{1080, 960, 1.0f, 0.5f},
                   Case{1080, 960, 0.0f, 1.0f}, Case{1080, 960, 0.5f, 0.70710678f}}) {
        FreshContexts::Restart();
        Screen::SetSize(c.width, c.height);
        Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f) << c.width << "x" << c.height;
        // Canvas size times scale has to give back the window, whichever side set the scale.
        EXPECT_NEAR(canvas->Size().x * canvas->ScaleFactor(), static_cast<float>(c.width), 1e-2f);
    }
    // Expanding keeps the whole reference area on any upright screen: the tighter side sets the scale;
    // in landscape a portrait layout matched by height is whole too.
    for (Case c : {Case{540, 960, 1, 0.5f}, Case{720, 1600, 1, 0.6666667f}, Case{1536, 2048, 1, 1.0666667f},
                   Case{960, 540, 1, 0.28125f}}) {
        FreshContexts::Restart();
        Screen::SetSize(c.width, c.height);
        Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
        canvas->expandToFit = true;
        // For 720 x 1600 the ratios are 0.667 and 0.833 and the smaller wins. The 960 x 540 window
        // is matched by height instead, 540 / 1920 = 0.28125, which leaves the canvas 1920 high
        // and far wider than 1080.
        canvas->matchWidthOrHeightLandscape = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f) << c.width << "x" << c.height;
        EXPECT_GE(canvas->Size().x, 1080.0f - 1e-2f);
        EXPECT_GE(canvas->Size().y, 1920.0f - 1e-2f);
    }
}

TEST_F(Interface, RectsFollowAnchorsPivotOffsetsAndParentScale) {
    GameObject* canvas = UiBuilder::CreateCanvas("Canvas")->gameObject();  // 1080 x 1920 units
    RectTransform* panel =
        UiBuilder::CreateRect("Panel", canvas, UiLayout::At({0.5f, 0.5f}, {0, 100}, {400, 200}));
    // The anchor is the canvas centre (540, 960), moved up by 100. Taking off half the size gives
    // x = 540 - 200 = 340 and y = 1060 - 100 = 960.
    Rect r = panel->CanvasRect();
    EXPECT_FLOAT_EQ(r.x, 340.0f);
    EXPECT_FLOAT_EQ(r.y, 960.0f);
    EXPECT_FLOAT_EQ(r.width, 400.0f);
    RectTransform* fill = UiBuilder::CreateRect("Fill", panel->gameObject(), UiLayout::Full());
    // Stretching with 10 insets each side, so x becomes 340 + 10 and the width 400 - 20.
    fill->Stretch(10.0f);
    EXPECT_FLOAT_EQ(fill->CanvasRect().x, 350.0f);
    EXPECT_FLOAT_EQ(fill->CanvasRect().width, 380.0f);
    // Scaling the panel about its centre scales its children with it; moving it moves them.
    panel->gameObject()->transform().localScale = Vector3(2, 2, 1);
    panel->gameObject()->transform().localPosition = Vector3(50, 0, 0);
    // The panel's centre moves from 540 to 590, and the child's width doubles from 380 to 760
    // about it, so its left edge is at 590 - 380 = 210.
    r = fill->CanvasRect();
    EXPECT_FLOAT_EQ(r.x, 540.0f + 50.0f - 380.0f);
    EXPECT_FLOAT_EQ(r.width, 760.0f);
    EXPECT_FLOAT_EQ(fill->ScreenRect().width, 380.0f);  // screen pixels at scale 0.5
}

TEST_F(Interface, TheTopmostWidgetUnderThePointerTakesTheClick) {
    GameObject* canvas = UiBuilder::CreateCanvas("Canvas")->gameObject();
    const UiLayout centre = UiLayout::At({0.5f, 0.5f}, {0, 0}, {400, 400});
    Counted(UiBuilder::CreateButton("Below", canvas, centre, "below"));
    Button* above = Counted(UiBuilder::CreateButton("Above", canvas, centre, "above"));
    Counted(UiBuilder::CreateButton("Aside", canvas, UiLayout::At({0.5f, 0.5f}, {0, 600}, {200, 200}), ""));
    Application::RunFrame(1.0f / 60.0f);

    Tap({270, 480});  // the centre of the screen: both buttons, the later sibling is on top
    EXPECT_EQ(clicks, (std::vector<std::string>{"Above"}));
    // With the upper button inactive, the same tap has to fall through to the one it covered.
    above->gameObject()->SetActive(false);
    Tap({270, 480});
    Tap({270, 480 + 300});  // 600 canvas units up
    Tap({10, 10});          // nothing there
    EXPECT_EQ(clicks, (std::vector<std::string>{"Above", "Below", "Aside"}));
}

TEST_F(Interface, AClickIsAPressAndAReleaseOnTheSameButton) {
    GameObject* canvas = UiBuilder::CreateCanvas("Canvas")->gameObject();
    Counted(UiBuilder::CreateButton("Left", canvas, UiLayout::At({0.25f, 0.5f}, {0, 0}, {300, 300}), ""));
    Counted(UiBuilder::CreateButton("Right", canvas, UiLayout::At({0.75f, 0.5f}, {0, 0}, {300, 300}), ""));
    Application::RunFrame(1.0f / 60.0f);
    // The press gets a frame of its own so that the pressed state can be seen before the release
    // arrives.
    input.PointerDown({135, 480});
    Application::RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(EventSystem::ButtonAt({135, 480})->isPressed());
    // The pointer is let go over Right after being pressed on Left. Neither may click: Left did
    // not get the release and Right did not get the press.
    input.PointerMove({405, 480});
    input.PointerUp({405, 480});
    Application::RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(clicks.empty());
    input.PushAt(0, {});  // nothing
    // A touch follows the same rule as the mouse, here with press and release in separate frames,
    // both carrying the same 3.
    input.Push({InputEvent::Kind::TouchDown, {405, 480}, 3});
    Application::RunFrame(1.0f / 60.0f);
    input.Push({InputEvent::Kind::TouchUp, {405, 480}, 3});
    Application::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Right"}));
}

// A popup over a button: what its group lets through.
TEST_F(Interface, GroupsDecideWhatThePointerReaches) {
    // The two flags work separately. A group that blocks but is not interactable swallows the tap,
    // so nobody is clicked; one that does not block lets it through to the screen's button,
    // whether or not it is interactable.
    struct Case {
        const char* name;
        bool interactable, blocksRaycasts;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{"open popup", true, true, {"PopupButton"}},
                          Case{"fading popup: not interactable", false, true, {}},
                          Case{"see-through popup", true, false, {"ScreenButton"}},
                          Case{"see-through and not interactable", false, false, {"ScreenButton"}}}) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not per case, so each case resets the engine itself. The click
        // list belongs to the fixture and survives that reset, so it is cleared by hand.
        Reset();
        clicks.clear();
        GameObject* canvas = UiBuilder::CreateCanvas("Canvas")->gameObject();
        const UiLayout centre = UiLayout::At({0.5f, 0.5f}, {0, 0}, {400, 400});
        Counted(UiBuilder::CreateButton("ScreenButton", canvas, centre, ""));
        GameObject* popup = UiBuilder::CreateRect("Popup", canvas, UiLayout::Full())->gameObject();
        auto* group = popup->AddComponent<CanvasGroup>();
        group->interactable = c.interactable;
        group->blocksRaycasts = c.blocksRaycasts;
        // The extra panel puts the button two levels below the group, so the group's flags have to
        // reach past direct children.
        GameObject* panel = UiBuilder::CreateRect("Panel", popup, UiLayout::Full())->gameObject();
        Button* inner = Counted(UiBuilder::CreateButton("PopupButton", panel, centre, "caption"));
        Application::RunFrame(1.0f / 60.0f);
        EXPECT_EQ(inner->IsInteractable(), c.interactable);
        Tap({270, 480});
        EXPECT_EQ(clicks, c.expected);
        // A direct call skips the search under the pointer, so blocking no longer matters and only
        // interactable does. The see-through popup thus ends with two clicks, ScreenButton from
        // the tap and PopupButton from this call.
        inner->Click();  // called directly, the group still rules
        EXPECT_EQ(clicks.size(), c.expected.size() + (c.interactable ? 1 : 0));
    }
}

TEST_F(Interface, HigherCanvasesAreHitFirstAndGroupsMultiplyAlpha) {
    // The canvas with the higher order is created first, so a win for TopButton comes from the
    // order number and not from being the later one.
    Canvas* top = UiBuilder::CreateCanvas("Top", 5);
    Canvas* bottom = UiBuilder::CreateCanvas("Bottom", 0);
    const UiLayout centre = UiLayout::At({0.5f, 0.5f}, {0, 0}, {400, 400});
    Counted(UiBuilder::CreateButton("TopButton", top->gameObject(), centre, ""));
    Counted(UiBuilder::CreateButton("BottomButton", bottom->gameObject(), centre, ""));
    Application::RunFrame(1.0f / 60.0f);
    Tap({270, 480});
    EXPECT_EQ(clicks, (std::vector<std::string>{"TopButton"}));
    // Two canvases were built, but they share a single event system.
    EXPECT_EQ(FindObjectsOfType<EventSystem>().size(), 1u);

    // The group sits on the canvas and the image below it, so their alphas multiply: 0.5 x 0.5 =
    // 0.25.
    top->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* image = top->gameObject()->GetComponentInChildren<Image>();
    image->color.a = 0.5f;
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.25f);
}

TEST_F(Interface, SliderClampsAndDrivesItsFill) {
    GameObject* canvas = UiBuilder::CreateCanvas("Canvas")->gameObject();
    Slider* slider = UiBuilder::CreateSlider("Bar", canvas, UiLayout::At({0.5f, 0.5f}, {0, 0}, {800, 40}));
    Application::RunFrame(1.0f / 60.0f);
    std::vector<float> heard;
    slider->onValueChanged.Subscribe([&](float v) { heard.push_back(v); });
    // The fill takes its share of the bar's 800 units: 0.25 x 800 = 200.
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(slider->fillRect->CanvasRect().width, 200.0f);
    // The value 3 is clamped to 1 and reported as 1. Setting 1 again changes nothing, so listeners
    // hear only two values from three calls.
    slider->SetValue(3.0f);
    slider->SetValue(1.0f);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f}));
    // The bar lies under this point, but it is not a button, so no button is found there.
    EXPECT_EQ(EventSystem::ButtonAt({270, 480}), nullptr);
}

}  // namespace
}  // namespace engine
