/*
 * Checks that an object takes over the place and scale of a button when it becomes active, even
 * across canvases of different scale. SetUp leaves the pointer inactive; each test adds the
 * component, names the button as its source and only then activates the pointer, which makes the
 * copy happen. Results are compared as centres on the screen, since local positions on the two
 * canvases have different units.
 */
#include "race/screens/CopyTransformValues.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "race/screens/PulsingButtonAnimator.h"
#include "tests/TestWorld.h"

namespace {

using engine::UiBuilder;
using engine::UiLayout;
using engine::Vector2;

// A button on the main canvas and, on a second canvas laid out at half its reference resolution (twice
// its scale), a pointer inside a group its parent doubles in size.
class CopyPlace : public TestWorld {
  protected:
    engine::RectTransform* button = nullptr;
    engine::RectTransform* pointer = nullptr;

    void SetUp() override {
        TestWorld::SetUp();
        engine::ActivationBatch batch;
        engine::Canvas* main = UiBuilder::CreateCanvas("Main");
        button = UiBuilder::CreateRect("Button", main->gameObject(),
                                       UiLayout::At({0.2f, 0.3f}, {40, -25}, {300, 120}));
        engine::Canvas* over = UiBuilder::CreateCanvas("Over", 1);
        // Half the reference size on the same screen doubles the canvas's scale factor.
        over->referenceResolution = Vector2(540.0f, 960.0f);
        engine::RectTransform* group = UiBuilder::CreateRect("Group", over->gameObject(),
                                                             UiLayout::At({0.7f, 0.6f}, {0, 0}, {200, 200}));
        group->transform().localScale = engine::Vector3(2.0f, 2.0f, 1.0f);
        // Anchor, offset and size all differ from the button's, so matching centres can only come
        // from the copy.
        pointer = UiBuilder::CreateRect("Pointer", group->gameObject(),
                                        UiLayout::At({0.1f, 0.9f}, {5, 5}, {50, 50}));
        pointer->gameObject()->SetActive(false);
    }
    static Vector2 Centre(const engine::RectTransform* rect) { return rect->ScreenRect().center(); }
};

TEST_F(CopyPlace, APointerOnAnotherCanvasLandsOnTheButtonAtTheButtonsScale) {
    auto* copy = pointer->gameObject()->AddComponent<CopyTransformValues>();
    copy->copyTransform = button;
    pointer->gameObject()->SetActive(true);
    // The expected scale is the ratio of the two canvas factors, 1 / 2 = 0.5. The group's own
    // doubling isn't part of it, but the position must still allow for it.
    const float r = button->canvas()->ScaleFactor() / pointer->canvas()->ScaleFactor();
    EXPECT_FLOAT_EQ(r, 0.5f);
    EXPECT_FLOAT_EQ(pointer->transform().localScale->x, r);
    EXPECT_NEAR(Centre(pointer).x, Centre(button).x, 0.01f);
    EXPECT_NEAR(Centre(pointer).y, Centre(button).y, 0.01f);
}

TEST_F(CopyPlace, APulsingPointerTakesTheScaleAsItsRestingSize) {
    auto* pulse = pointer->gameObject()->AddComponent<PulsingButtonAnimator>();
    auto* copy = pointer->gameObject()->AddComponent<CopyTransformValues>();
    copy->copyTransform = button;
    pointer->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(pulse->OriginalScale().x, 0.5f);
    // The copied scale goes to the animator as its resting size and not to the transform, which
    // still has its scale of 1 because no frame has run.
    EXPECT_FLOAT_EQ(pointer->transform().localScale->x, 1.0f);
    EXPECT_NEAR(Centre(pointer).x, Centre(button).x, 0.01f);
    EXPECT_NEAR(Centre(pointer).y, Centre(button).y, 0.01f);
}

}  // namespace
