#pragma once

// A whole race from a new save, played through one kind of control the way a
// player plays it: from start-up through the character select and the start
// screen, a race steered towards the boosters and ramps ahead, the score
// screens, and back to the next start screen. The controls say how a button
// is pressed and how the racer is steered; everything goes in through the
// input layer.
#include <cmath>
#include <string>

#include "app/scenes/SceneCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/actors/CharacterSelect.h"
#include "race/actors/PlayerController.h"
#include "race/progress/ScoreController.h"
#include "race/screens/ControlHint.h"
#include "race/screens/ScoreDoubleView.h"
#include "race/screens/TasksView.h"
#include "race/track/Movement.h"
#include "race/track/Track.h"
#include "race/track/TrackController.h"
#include "shell/GameController.h"
#include "shell/ViewController.h"
#include "tests/TestWorld.h"

class RaceByControls : public TestWorld {
  public:
    // How the player's hands reach the game.
    class Controls {
      public:
        virtual ~Controls() = default;
        // Presses the button as this player would (walking the ring to it, or tapping it); false when
        // it cannot be reached.
        virtual bool Press(engine::Button* button) = 0;
        // The back key, or its counterpart.
        virtual void Back() = 0;
        // Holds the racer's steering: -1 left, 0 none, 1 right; kept until changed.
        virtual void Steer(int direction) = 0;
    };

  protected:
    struct RaceSeen {
        int framesHeld = 0;        // frames a direction was held during the race
        int framesSteered = 0;     // frames the racer was sent a sideways command
        float movedAsHeld = 0.0f;  // sideways travel in the held direction, less travel against it
        std::string hint;          // what the steering hint said as the race began
    };

    static constexpr int kFrameLimit = 20000;

    static void Frame() { RunFrames(1); }

    static GameController* Game() { return GameController::Instance(); }
    static bool InState(GameState state) { return Game() && Game()->gameState == state; }

    // Until the condition holds, within the frame limit.
    template <class Condition>
    static bool RunUntil(Condition done, int limit = kFrameLimit) {
        for (int i = 0; i < limit && !done(); ++i)
            Frame();
        return done();
    }
    static void Settle(int frames = 60) { RunFrames(frames); }

    static engine::Button* Named(const std::string& name) {
        for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
            if (button->gameObject()->name == name && engine::EventSystem::IsFocusable(button)) return button;
        return nullptr;
    }

    // Where the racer should be: a booster or a ramp close ahead, else the middle.
    static float Target(const Movement& racer) {
        const Track* track = TrackController::Instance() ? TrackController::Instance()->Track() : nullptr;
        if (!track) return 0.0f;
        const int node = racer.CurrentNodeIndex();
        if (track->IsSpeedBoosterInRange(node, 35))
            return track->GetClosestSpeedBoosterHorizontalPosition(node, 35);
        if (track->IsWaterRampInRange(node, 35))
            return track->GetClosestWaterRampHorizontalPosition(node, 35);
        return 0.0f;
    }

    // Start-up, the character select's free rider, the start screen.
    void ToTheStartScreen(Controls& hands) {
        SceneCatalog::RegisterAll();
        engine::SceneManager::LoadSceneNow(0);
        ASSERT_TRUE(RunUntil([] {
            const CharacterSelect* select = engine::FindObjectOfType<CharacterSelect>();
            return select && !select->loadingOperation() && Named("SelectButton");
        })) << "no character select";
        Settle();
        ASSERT_TRUE(hands.Press(Named("SelectButton"))) << "the free rider cannot be chosen";
        ASSERT_TRUE(RunUntil([] { return InState(GameState::Start); })) << "no start screen";
        Settle();
    }

    // Presses Start, steers to the end and waits for the score screen.
    RaceSeen RaceToTheFinish(Controls& hands) {
        RaceSeen seen;
        EXPECT_TRUE(hands.Press(Named("StartButton")));
        EXPECT_TRUE(InState(GameState::Race)) << "Start did not start the race";
        Frame();
        for (const ControlHint* hint : engine::FindObjectsOfType<ControlHint>())
            if (hint->gameObject()->activeInHierarchy() && hint->text) seen.hint = hint->text->text;
        int held = 0;
        float lastHorizontal = 0.0f;
        for (int i = 0; i < kFrameLimit && InState(GameState::Race); ++i) {
            const PlayerController* player = PlayerController::Instance();
            const Movement* racer = player ? player->Movement() : nullptr;
            if (racer && !player->HandledFinish()) {
                const float error = std::clamp(Target(*racer), -0.85f, 0.85f) - racer->Horizontal();
                const int direction = std::fabs(error) < 0.1f ? 0 : (error > 0.0f ? 1 : -1);
                if (direction != held) hands.Steer(direction);
                held = direction;
                lastHorizontal = racer->Horizontal();
            }
            Frame();
            if (!racer || !PlayerController::Instance()) continue;
            if (held != 0 && !PlayerController::Instance()->HandledFinish()) {
                ++seen.framesHeld;
                seen.movedAsHeld += static_cast<float>(held) * (racer->Horizontal() - lastHorizontal);
            }
            if (PlayerController::Instance()->SteeredThisFrame()) ++seen.framesSteered;
        }
        hands.Steer(0);
        EXPECT_TRUE(InState(GameState::Score)) << "the race did not end";
        return seen;
    }

    // Collects the points and goes on through whatever the score screens show, to the next start screen.
    void BackToTheStart(Controls& hands) {
        // The points count up first; the popup to collect them follows.
        ASSERT_TRUE(RunUntil([] {
            const ViewController* views = ViewController::Instance();
            return views && views->IsPopupViewActive(PopupViewState::DoublePoints);
        })) << "no points to collect";
        bool collected = false;
        for (int step = 0; step < 12 && !InState(GameState::Start); ++step) {
            Settle();
            const ViewController* views = ViewController::Instance();
            const PopupViewState popup = views ? views->CurrentPopupViewState() : PopupViewState::None;
            const ScoreDoubleView* points = engine::FindObjectOfType<ScoreDoubleView>();
            const TasksView* tasks = engine::FindObjectOfType<TasksView>();
            if (popup == PopupViewState::DoublePoints && points && !points->IsPointsCollected()) {
                collected = hands.Press(points->collectButton.Get()) || collected;
            } else if (tasks && tasks->nextButton &&
                       engine::EventSystem::IsFocusable(tasks->nextButton.Get())) {
                hands.Press(tasks->nextButton.Get());
            } else if (popup != PopupViewState::None && popup != PopupViewState::DoublePoints &&
                       popup != PopupViewState::Tasks) {
                hands.Back();
            } else if (engine::Button* next = Named("ContinueButton")) {
                hands.Press(next);
            }
            RunUntil([] { return InState(GameState::Start); }, 240);
        }
        EXPECT_TRUE(collected) << "the points were never collected";
        ASSERT_TRUE(InState(GameState::Start)) << "no way back to the start screen";
    }
};

// Keys and a controller's d-pad: the ring is walked to the button with the arrows, then confirmed.
template <class Keys>
bool WalkTheRingTo(engine::Button* target, Keys&& press) {
    using engine::EventSystem;
    using engine::KeyCode;
    if (!target) return false;
    if (!EventSystem::FocusRing()) press(KeyCode::DownArrow);  // the first key only shows the ring
    const engine::Vector2 goal = target->GetComponent<engine::RectTransform>()->ScreenRect().center();
    bool acrossFirst = false;
    for (int step = 0; step < 24 && EventSystem::FocusRing() != target; ++step) {
        engine::Button* ring = EventSystem::FocusRing();
        if (!ring) return false;
        const engine::Vector2 at = ring->GetComponent<engine::RectTransform>()->ScreenRect().center();
        const float dx = goal.x - at.x, dy = goal.y - at.y;
        const bool across = acrossFirst ? std::fabs(dx) > 1.0f : std::fabs(dx) > std::fabs(dy);
        press(across ? (dx > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow)
                     : (dy > 0 ? KeyCode::UpArrow : KeyCode::DownArrow));
        // A way that leads nowhere: try the other axis first next time.
        if (EventSystem::FocusRing() == ring) acrossFirst = !acrossFirst;
    }
    if (EventSystem::FocusRing() != target) return false;
    press(KeyCode::Return);
    return true;
}
