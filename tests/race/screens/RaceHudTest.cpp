/*
 * Checks the in-race labels: opponent name tags, the player's place with its up and down
 * animations, the pop-up for earned points and the points counter. The label tests build a small
 * canvas by hand, while the RaceHud tests boot the whole scene and start a race. The views poll on
 * a short delay, so a test changes the source value, runs past the delay and then reads the text.
 * Setting the game state to Score stops the place label from refreshing, which lets a test drive
 * it by direct calls.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/fx/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "race/actors/CharacterController.h"
#include "race/actors/Opponent.h"
#include "race/actors/OpponentController.h"
#include "race/progress/FormatUtility.h"
#include "race/screens/OpponentPositionView.h"
#include "race/screens/PlayerPositionView.h"
#include "race/screens/RaceProgressView.h"
#include "race/screens/RaceView.h"
#include "race/track/Movement.h"
#include "race/track/TrackController.h"
#include "tests/race/RaceSceneTest.h"

namespace {

// One nickname label in an otherwise empty world.
class OpponentLabel : public TestWorld {
  protected:
    OpponentPositionView* view = nullptr;
    engine::Text* text = nullptr;

    void SetUp() override {
        TestWorld::SetUp();
        engine::ActivationBatch batch;
        auto* canvas = engine::UiBuilder::CreateWorldCanvas("Label", nullptr, engine::Vector2(300, 80));
        text = engine::UiBuilder::CreateText("Text", canvas->gameObject(), engine::UiLayout::Full(), "", 40);
        // The text is wired in after AddComponent but inside the activation batch, before any
        // frame runs.
        view = canvas->gameObject()->AddComponent<OpponentPositionView>();
        view->positionText = text;
        view->SetOpponentNickName("Splashy");
    }
};

TEST_F(OpponentLabel, TextsAreRefreshedOneDelayAfterActivationAndThenEveryDelay) {
    // The checks bracket each refresh: the first falls between 0.25 and 0.35 s after activation
    // and the second between 0.55 and 0.65 s, which fits a delay of 0.3 s. A new nickname is not
    // visible until the next refresh.
    RunSeconds(0.25);
    EXPECT_EQ(text->text, "");
    RunSeconds(0.1);
    EXPECT_EQ(text->text, "Splashy");
    view->SetOpponentNickName("Wave");
    RunSeconds(0.2);
    EXPECT_EQ(text->text, "Splashy");
    RunSeconds(0.1);
    EXPECT_EQ(text->text, "Wave");

    // Activation starts the count again.
    view->gameObject()->SetActive(false);
    // Changed while the object is inactive, so the old text must stay until one full delay after
    // reactivation.
    view->SetOpponentNickName("Tide");
    view->gameObject()->SetActive(true);
    RunSeconds(0.25);
    EXPECT_EQ(text->text, "Wave");
    RunSeconds(0.1);
    EXPECT_EQ(text->text, "Tide");
}

TEST(OpponentLabelAlpha, FadesInNearTheCameraAndOutFarFromIt) {
    // Below a squared distance of 1250 the expected alpha is 0.0075 times that distance, so 100
    // gives 0.75. Above it the alpha is 1250 divided by the distance, so 2500 gives 0.5. The
    // result is not clamped to 1: 1000 gives 7.5.
    const struct {
        float sqrDistance, alpha;
    } cases[] = {{0.0f, 0.0f}, {100.0f, 0.75f}, {1000.0f, 7.5f}, {2500.0f, 0.5f}, {125000.0f, 0.01f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(OpponentPositionView::LabelAlpha(c.sqrDistance, 0.3f), c.alpha) << c.sqrDistance;
    // Exactly on the boundary neither formula applies and the alpha passed in comes back
    // unchanged.
    EXPECT_FLOAT_EQ(OpponentPositionView::LabelAlpha(1250.0f, 0.3f), 0.3f);
}

TEST(OpponentLabelType, IndicatorIsTheTypesFirstTwoLetters) {
    // The view has no game object here, so SetOpponentType must work on the component alone.
    OpponentPositionView view;
    // The leading space belongs to the indicator, since it is appended straight to a name or an
    // ordinal.
    for (const auto& [type, indicator] :
         {std::pair{"Rusher", " (Ru)"}, std::pair{"Defensive", " (De)"}, std::pair{"Disruptor", " (Di)"}}) {
        view.SetOpponentType(type);
        EXPECT_EQ(view.opponentTypeIndicator, indicator);
    }
}

class RaceHud : public RaceSceneTest {
  protected:
    template <class T>
    T* Find() {
        return engine::FindObjectOfType<T>();
    }
};

TEST_F(RaceHud, PositionChangesPlayTheirAnimationAndLabelsShowOrdinals) {
    BootToStart();
    StartRace();
    RunFrames(1);
    auto* progress = Find<RaceProgressView>();
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(progress->gameObject()->activeInHierarchy());
    engine::Animator* animator = progress->positionAnimator;
    ASSERT_NE(animator, nullptr);

    // Frozen as after the race, so only the calls below change the label.
    game()->gameState = GameState::Score;
    // The animator may already have entered these states since the race began, so the steps
    // compare differences from these counts.
    const int increases = animator->EnteredCount(RaceProgressView::increaseAnimatorTrigger);
    const int decreases = animator->EnteredCount(RaceProgressView::decreaseAnimatorTrigger);
    // The counts are running totals, starting from place 3. Showing 3 again changes nothing, 2 is
    // a gain, 4 a loss, the repeated 4 changes nothing, and 1 is a second gain, which ends at two
    // increases and one decrease. A smaller place number counts as an increase.
    const struct {
        int position;
        int increases, decreases;
    } steps[] = {{3, 0, 0}, {2, 1, 0}, {4, 1, 1}, {4, 1, 1}, {1, 2, 1}};
    progress->lastRacePosition = 3;
    for (const auto& step : steps) {
        progress->ShowPosition(step.position);
        // Gives the animator a frame to act on the trigger before its counts are read.
        RunFrames(1);
        EXPECT_EQ(progress->positionText->text, FormatUtility::Ordinal(step.position));
        EXPECT_EQ(animator->EnteredCount(RaceProgressView::increaseAnimatorTrigger) - increases,
                  step.increases)
            << step.position;
        EXPECT_EQ(animator->EnteredCount(RaceProgressView::decreaseAnimatorTrigger) - decreases,
                  step.decreases)
            << step.position;
    }
    progress->ForceUpdateView();
    EXPECT_EQ(progress->positionText->text, "1st") << "the score state leaves the label alone";
    // The timed refresh works in the race state, so the state is put back before waiting for it.
    game()->gameState = GameState::Race;

    // The live refresh shows the player's place and each opponent's, with its indicator.
    RunSeconds(0.35);
    EXPECT_EQ(progress->positionText->text,
              FormatUtility::Ordinal(CharacterController::Instance()->GetPlayerRacePosition()));
    const auto labels = engine::FindObjectsOfType<OpponentPositionView>();
    ASSERT_FALSE(labels.empty());
    for (const OpponentPositionView* label : labels) {
        ASSERT_NE(label->movement, nullptr);
        // Labels come in two kinds: a nickname label shows the opponent's name, the others the
        // opponent's place as an ordinal. Both end with the type indicator.
        if (label->positionTextType == OpponentPositionView::PositionTextType::NickName) {
            const auto* opponent = label->movement->GetComponent<Opponent>();
            ASSERT_NE(opponent, nullptr);
            EXPECT_EQ(label->positionText->text, opponent->Name() + label->opponentTypeIndicator);
        } else {
            EXPECT_EQ(label->positionText->text,
                      FormatUtility::Ordinal(
                          CharacterController::Instance()->GetOpponentRacePosition(label->movement)) +
                          label->opponentTypeIndicator);
        }
    }
}

TEST_F(RaceHud, EarnedPointsPopUpOverThePlayerFromItsLandingOnAndTheRaceScreenShowsTheRacePoints) {
    BootToStart();
    auto* label = dynamic_cast<PlayerPositionView*>(PlayerController::Instance()->playerPositionView.Get());
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->IsActive()) << "hidden on the start screen";
    StartRace();
    ScoreController& score = *ScoreController::Instance();
    score.AddRacePoints(PointType::SpeedBooster);  // earned on the start platform
    RunFrames(1);
    EXPECT_FALSE(label->IsActive());
    const Movement& racer = *PlayerController::Instance()->Movement();
    const int entrance = TrackController::Instance()->TrackEntranceAttachIndex();
    // Lets the racer move by itself from the start platform to the slide. The cap of 600 frames,
    // ten seconds, keeps the loop finite, and the assertion after it reports a racer that never
    // arrived.
    for (int i = 0; i < 600 && racer.CurrentNodeIndex() < entrance; ++i)
        RunFrames(1);
    // One more frame lets the label notice that the racer has passed the entrance node.
    RunFrames(1);
    ASSERT_TRUE(label->IsActive()) << "shown where the racer lands on the slide";
    EXPECT_EQ(label->earnedPointsAnimator->EnteredCount("Show"), 0) << "nothing earlier pops up late";
    // The gain is measured rather than written as a number, so the test holds if the value of a
    // ramp changes.
    const int before = score.CurrentRacePoints();
    score.AddRacePoints(PointType::WaterRamp);
    const int earned = score.CurrentRacePoints() - before;
    ASSERT_GT(earned, 0);
    RunFrames(1);
    EXPECT_EQ(label->earnedPointsText->text, "+" + std::to_string(earned));
    EXPECT_EQ(label->earnedPointsAnimator->EnteredCount("Show"), 1);

    auto* race = Find<RaceView>();
    ASSERT_NE(race, nullptr);
    ASSERT_TRUE(race->gameObject()->activeInHierarchy());
    // A text the view would not write itself, so the match below proves that a refresh took place.
    race->pointsText->text = "stale";
    RunSeconds(0.35);
    EXPECT_EQ(race->pointsText->text, std::to_string(ScoreController::Instance()->CurrentRacePoints()));
}

}  // namespace
