// Whole races from a new save with the keyboard alone and with tap-to-steer
// alone, every press going in through the input layer.
#include <gtest/gtest.h>

#include <optional>

#include "engine/input/ScriptedInput.h"
#include "services/PlayerOptions.h"
#include "tests/race/RaceByControls.h"

namespace {

using engine::KeyCode;

// Plays whole races through the shared race walk with two kinds of hands: one sends only key
// events, the other clicks and held touches, with the Escape key as its way back. Each turns
// "press this button" and "steer this way" into events on one scripted input, which the fixture
// installs as the engine's input backend before a scene loads. The tests hand a pair of hands to
// the walk, which takes them to the start screen, through a race and back, and then check the
// counts it brings home. Steering is a held state: the old key or touch is let go before the next
// begins.
class KeyboardHands : public RaceByControls::Controls {
  public:
    explicit KeyboardHands(engine::ScriptedInput& input) : input_(input) {}
    bool Press(engine::Button* button) override {
        // The walk reads where the ring stands after each press, so the callback has to run a
        // frame per key; Key does. One more frame follows, whether or not the button was reached.
        const bool pressed = WalkTheRingTo(button, [this](KeyCode key) { Key(key); });
        RunFrame();
        return pressed;
    }
    void Back() override { Key(KeyCode::Escape); }
    void Steer(int direction) override {
        // Lets go of the old key first, so a change from left to right never has both down. From
        // -1 to 1 this sends LeftArrow up, then D down; a 0 sends only the key up and leaves held_
        // empty.
        if (held_) input_.Push({engine::InputEvent::Kind::KeyUp, {}, 0, *held_});
        held_.reset();
        // Both pairs of keys steer: the arrows one way, the letters the other.
        if (direction != 0) held_ = direction < 0 ? KeyCode::LeftArrow : KeyCode::D;
        if (held_) input_.Push({engine::InputEvent::Kind::KeyDown, {}, 0, *held_});
    }
    void Key(KeyCode key) {
        input_.KeyPress(key);
        RunFrame();
    }

  private:
    static void RunFrame() { engine::Application::RunFrame(1.0f / 60.0f); }
    engine::ScriptedInput& input_;
    std::optional<KeyCode> held_;
};

class TapHands : public RaceByControls::Controls {
  public:
    explicit TapHands(engine::ScriptedInput& input) : input_(input) {}
    bool Press(engine::Button* button) override {
        // A null button is the one failure here. True means the click was sent and a frame run,
        // not that the button took it, so callers check what the press led to.
        if (!button) return false;
        input_.Click(button->GetComponent<engine::RectTransform>()->ScreenRect().center());
        engine::Application::RunFrame(1.0f / 60.0f);
        return true;
    }
    // Only queues the key; unlike the keyboard's Back, no frame runs here, so the caller has to
    // run one before looking for the effect.
    void Back() override { input_.KeyPress(KeyCode::Escape); }
    void Steer(int direction) override {
        // Lifts the finger where it went down, so this must come before at_ is worked out anew;
        // otherwise the touch would seem to jump across the screen as it ends.
        if (held_) input_.PointerUp(at_);
        held_ = direction != 0;
        // On a screen 540 wide the finger goes down at x = 90 for left and x = 450 for right.
        // Direction 0 also works out the right-hand spot, but nothing is pressed there.
        const float w = static_cast<float>(engine::Screen::width());
        // A thumb in the middle of its third of the screen, at half height.
        at_ = engine::Vector2(direction < 0 ? w / 6.0f : w * 5.0f / 6.0f, engine::Screen::height() * 0.5f);
        if (held_) input_.PointerDown(at_);
    }

  private:
    engine::ScriptedInput& input_;
    bool held_ = false;
    engine::Vector2 at_;
};

class RaceByHand : public RaceByControls {
  protected:
    engine::ScriptedInput input;
    void SetUp() override {
        RaceByControls::SetUp();
        // The hands keep a reference to this same object, so what they push is what the engine
        // reads.
        engine::Input::SetBackend(&input);
    }
};

TEST_F(RaceByHand, TheKeyboardAloneTakesANewPlayerThroughARaceAndBack) {
    KeyboardHands keys(input);
    ToTheStartScreen(keys);
    // The settings and back, by keys.
    ASSERT_TRUE(keys.Press(Named("SettingsButton")));
    Settle();
    EXPECT_EQ(ViewController::Instance()->CurrentPopupViewState(), PopupViewState::Settings);
    keys.Back();
    Settle();
    EXPECT_EQ(ViewController::Instance()->CurrentPopupViewState(), PopupViewState::None);

    const RaceSeen seen = RaceToTheFinish(keys);
    EXPECT_EQ(seen.hint, "Hold \u2190 \u2192 or A D to steer") << "the hint names the keys";
    EXPECT_GT(seen.framesHeld, 100) << "the boosters ahead were steered to";
    // One count comes from the keys held, the other from the racer's own report of being steered.
    // Two frames of slack cover the start and end of the race.
    EXPECT_NEAR(seen.framesSteered, seen.framesHeld, 2)
        << "the racer is steered when, and only when, a key is held";
    // Travel is multiplied by the held direction: moving by -0.2 with left held adds 0.2, and
    // drifting the other way takes away.
    EXPECT_GT(seen.movedAsHeld, 1.0f) << "a held key moves the racer its way";
    BackToTheStart(keys);
}

TEST_F(RaceByHand, PKeyPausesAndTheBackKeyLeadsBackOneStep) {
    KeyboardHands keys(input);
    ToTheStartScreen(keys);
    ASSERT_TRUE(keys.Press(Named("StartButton")));
    ASSERT_TRUE(InState(GameState::Race));
    Settle();
    ViewController& views = *ViewController::Instance();
    // Key runs a single frame, so the pause and its popup must both be there on the very next one.
    keys.Key(KeyCode::Pause);
    EXPECT_TRUE(Game()->IsGamePaused());
    EXPECT_EQ(views.CurrentPopupViewState(), PopupViewState::Pause);
    Settle();
    // The pause panel's settings, and back to the pause panel, not into the race.
    ASSERT_TRUE(keys.Press(Named("SettingsButton")));
    Settle();
    ASSERT_EQ(views.CurrentPopupViewState(), PopupViewState::Settings);
    keys.Back();
    // Checked without settling: the popup state has to change in the frame of the press, even if
    // the panels are still moving.
    EXPECT_EQ(views.CurrentPopupViewState(), PopupViewState::Pause);
    EXPECT_TRUE(Game()->IsGamePaused()) << "one press went back one step";
    Settle();
    keys.Back();
    EXPECT_FALSE(Game()->IsGamePaused());
    EXPECT_EQ(views.CurrentPopupViewState(), PopupViewState::None);
}

TEST_F(RaceByHand, HoldingASideOfTheScreenSteersAPlayerWhoCannotDrag) {
    TapHands taps(input);
    ToTheStartScreen(taps);
    // Turned on where the player finds it: the settings' access page.
    ASSERT_TRUE(taps.Press(Named("SettingsButton")));
    Settle();
    ASSERT_TRUE(taps.Press(Named("AccessTab")));
    ASSERT_TRUE(taps.Press(Named("TapToSteer")));
    // The option is checked before the race, so a failure to steer later cannot be put down to a
    // switch that never turned on.
    EXPECT_TRUE(PlayerOptions::Current().tapToSteer);
    ASSERT_TRUE(taps.Press(Named("ContinueButton")));
    Settle();
    const RaceSeen seen = RaceToTheFinish(taps);
    EXPECT_EQ(seen.hint, "Hold the left or right side to steer");
    EXPECT_GT(seen.framesHeld, 100);
    EXPECT_NEAR(seen.framesSteered, seen.framesHeld, 2) << "only a held side steers; the finger never drags";
    EXPECT_GT(seen.movedAsHeld, 1.0f) << "the racer goes the way of the side held";
    BackToTheStart(taps);
}

}  // namespace
