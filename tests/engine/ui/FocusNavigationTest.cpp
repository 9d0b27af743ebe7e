// Keys and a controller's d-pad walk the buttons a finger could press, with a
// ring on the one they are on, through the same event system as the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"

namespace engine {
namespace {

// Each test starts with a fresh canvas and drives the event system only through scripted key or
// pointer events. Handlers added by Add write button names into clicks in the order they fire, so
// a test can check both which button was pressed and that nothing else was.
class FocusRing : public ::testing::Test {
  protected:
    ScriptedInput input;
    std::vector<std::string> clicks;

    void SetUp() override {
        Input::SetBackend(&input);
        canvas = UiBuilder::CreateCanvas("Canvas")->gameObject();
    }
    // The backend is a member of this fixture, so Input has to let go of its address before the
    // fixture is destroyed.
    void TearDown() override { Input::SetBackend(nullptr); }

    // On the 1080 x 1920 reference, the centre at (x, y).
    Button* Add(const std::string& name, float x, float y, GameObject* parent = nullptr) {
        // The anchor is the canvas corner at (0, 0) and y grows upwards, so a larger y is higher
        // on the screen. A button at (540, 1300) spans x 440 to 640 and y 1240 to 1360.
        Button* button = UiBuilder::CreateButton(name, parent ? parent : canvas,
                                                 UiLayout::At({0, 0}, {x, y}, {200, 120}), name);
        // The name is captured by value because the handler runs long after the caller's string
        // may be gone.
        button->onClick.Subscribe([this, name] { clicks.push_back(name); });
        return button;
    }
    // Queues the key's down and up together and runs one frame, so a whole key stroke is handled
    // in that frame. The up event is copied after fromGamepad is set, which keeps both halves
    // marked as the same device.
    void Press(KeyCode key, bool fromGamepad = false) {
        InputEvent down{InputEvent::Kind::KeyDown, {}, 0, key};
        down.fromGamepad = fromGamepad;
        InputEvent up = down;
        up.kind = InputEvent::Kind::KeyUp;
        input.Push(down);
        input.Push(up);
        Application::RunFrame(1.0f / 60.0f);
    }
    // Gives an empty string when no button has the ring, so tests can compare names without a null
    // check.
    static std::string Ring() {
        Button* ring = EventSystem::FocusRing();
        return ring ? ring->gameObject()->name : "";
    }

    GameObject* canvas = nullptr;
};

TEST_F(FocusRing, ArrowsGoToTheNearestButtonThatWayAndReturnPressesIt) {
    // A start screen:  Park                 Tasks
    //                  Skins     Start     Settings
    //                  Speed     Boost     Points
    Add("Park", 200, 1600);
    Add("Tasks", 880, 1600);
    Add("Skins", 150, 1300);
    Button* start = Add("Start", 540, 1300);
    // The raised priority makes Start the first button to get the ring, although Park stands
    // before it in reading order.
    start->focusPriority = 10;
    Add("Settings", 930, 1300);
    Add("Speed", 200, 700);
    Add("Boost", 540, 700);
    Add("Points", 880, 700);
    Application::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Ring(), "") << "no ring while the mouse is the device in use";

    Press(KeyCode::DownArrow);
    EXPECT_EQ(Ring(), "Start") << "the first key shows the ring on the screen's first button, moving nothing";
    // Each step starts where the one before ended. From Speed (200, 700), up lands on Skins (150,
    // 1300): it is 50 off to the side but nearer than Park at 1600. From Start, Park and Tasks are
    // equally far up and to the side, and Park is expected. With nothing further that way, as in
    // the second step up at Tasks or left at Skins, the ring stays put instead of wrapping.
    const struct {
        KeyCode key;
        const char* lands;
    } walk[] = {{KeyCode::DownArrow, "Boost"},  {KeyCode::LeftArrow, "Speed"}, {KeyCode::UpArrow, "Skins"},
                {KeyCode::RightArrow, "Start"}, {KeyCode::W, "Park"},          {KeyCode::D, "Tasks"},
                {KeyCode::UpArrow, "Tasks"},    {KeyCode::S, "Settings"},      {KeyCode::A, "Start"},
                {KeyCode::LeftArrow, "Skins"},  {KeyCode::LeftArrow, "Skins"}};
    for (const auto& step : walk) {
        Press(step.key);
        EXPECT_EQ(Ring(), step.lands) << "key " << static_cast<int>(step.key);
    }
    EXPECT_TRUE(clicks.empty());
    Press(KeyCode::Return);
    Press(KeyCode::Space);
    Press(KeyCode::Return, true);  // a controller's A
    EXPECT_EQ(clicks, (std::vector<std::string>{"Skins", "Skins", "Skins"}));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return)) << "the press was used up by the button";

    // Tab reads the screen like a page, and wraps.
    std::vector<std::string> order;
    // Starting from Skins, the order runs left to right along a row, then down to the next row,
    // and from Points back to the top row. Priority plays no part here: the wrap goes to Park, not
    // to Start.
    for (int i = 0; i < 6; ++i) {
        Press(KeyCode::Tab);
        order.push_back(Ring());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Start", "Settings", "Speed", "Boost", "Points", "Park"}));

    input.PointerMove({10, 10});
    Application::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Ring(), "") << "the mouse takes the ring away";
    // The ring was on Park when the mouse moved. This key only shows it again; a real step to the
    // right would have landed on Tasks.
    Press(KeyCode::RightArrow);
    EXPECT_EQ(Ring(), "Park") << "and the next key brings it back where it was";
}

TEST_F(FocusRing, OnlyButtonsAFingerCouldPressAreReached) {
    Button* behind = Add("Behind", 540, 960);
    behind->focusPriority = 10;
    // This is the one other button in reach, and it lies above Behind, so neither the down nor the
    // right key below can land on it.
    Add("Beside", 540, 1500);
    Button* off = Add("Disabled", 540, 400);
    off->interactable = false;
    Add("Hidden", 540, 200)->gameObject()->SetActive(false);
    Add("OptedOut", 900, 960)->navigable = false;
    Press(KeyCode::DownArrow);
    ASSERT_EQ(Ring(), "Behind");
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Ring(), "Behind") << "nothing below can be pressed";
    Press(KeyCode::RightArrow);
    EXPECT_EQ(Ring(), "Behind") << "a button with a key of its own is left out";

    // A popup covers the screen: its buttons, and only they, are reachable; the ring moves onto it.
    GameObject* popup =
        UiBuilder::CreateImage("Popup", canvas, UiLayout::Full(), Color(0, 0, 0, 0.8f))->gameObject();
    // Behind has priority 10 and Ok only 2, yet Ok gets the ring: a covered button is out of the
    // running before priorities are compared.
    Button* ok = Add("Ok", 540, 700, popup);
    Add("Cancel", 540, 500, popup)->focusPriority = 1;
    ok->focusPriority = 2;
    // No key is pressed during these frames, so the ring has to move without one.
    for (int i = 0; i < 20; ++i)
        Application::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Ring(), "Ok") << "the ring lands on the new screen's first button by itself";
    EXPECT_EQ(EventSystem::FocusableButtons().size(), 2u);
    Press(KeyCode::UpArrow);
    EXPECT_EQ(Ring(), "Ok") << "the buttons under the popup are out of reach";
    // Cancel at y 500 is below Ok at 700, so the ring moves there and Return clicks it.
    Press(KeyCode::DownArrow);
    Press(KeyCode::Return);
    EXPECT_EQ(clicks, std::vector<std::string>{"Cancel"});

    popup->SetActive(false);
    for (int i = 0; i < 20; ++i)
        Application::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(Ring(), "Behind") << "back on the screen beneath";
}

TEST_F(FocusRing, TheBackKeyPressesTheWayOutAFingerCouldPress) {
    // Both this button and the popup's Close are marked cancel, so the choice between them rests
    // on which one is covered. No ring is needed: no key before Escape has shown one.
    Button* beneath = Add("CloseBeneath", 540, 400);
    beneath->cancel = true;
    GameObject* popup =
        UiBuilder::CreateImage("Popup", canvas, UiLayout::Full(), Color(0, 0, 0, 0.8f))->gameObject();
    Add("Ok", 540, 900, popup);
    Add("Close", 540, 700, popup)->cancel = true;
    Press(KeyCode::Escape);
    EXPECT_EQ(clicks, std::vector<std::string>{"Close"}) << "the popup's, not the one it covers";
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "and the press is used up";
    popup->SetActive(false);
    Press(KeyCode::Escape);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Close", "CloseBeneath"}));
    // A screen that answered the back key itself keeps it.
    struct Taker : Component {
        // Using up the key in Update leaves nothing for the cancel button, so CloseBeneath, though
        // uncovered again, is not clicked a second time.
        void Update() override { Input::ConsumeKeyDown(KeyCode::Escape); }
    };
    GameObject::Create("Taker")->AddComponent<Taker>();
    Press(KeyCode::Escape);
    EXPECT_EQ(clicks.size(), 2u);
}

}  // namespace
}  // namespace engine
