/*
 * Checks the score screen's leaderboard on a view built without a race, and its tip text after a
 * real one. The row tests give the view a finishing order, have it fill the rows from the player's
 * points and place index, and read back texts, amounts and canvas rectangles. Places count from 0,
 * so the podium is rows 0 to 2. Multiplying is a second, animated step that needs filled rows and
 * running time.
 */
#include <string>
#include <vector>

#include "app/scenes/ScoreScreens.h"
#include "engine/core/GameObject.h"
#include "engine/math/ColorVision.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/SaveController.h"
#include "race/progress/ScoreController.h"
#include "race/screens/ScoreView.h"
#include "tests/TestWorld.h"
#include "tests/race/RaceSceneTest.h"

namespace {

// Works on a lone ScoreView under a canvas, so the racers' names and the points are entirely the
// test's choice.
class ScoreViewRows : public TestWorld {
  protected:
    ScoreView* view = nullptr;

    void SetUp() override {
        TestWorld::SetUp();
        // The batch stays open to the end of SetUp, so it covers adding the view as well as
        // building its rows and texts. Each test then runs one frame before it fills anything.
        engine::ActivationBatch batch;
        auto* canvas = engine::UiBuilder::CreateCanvas("Canvas");
        auto* object =
            engine::UiBuilder::CreateRect("ScoreView", canvas->gameObject(), engine::UiLayout::Full())
                ->gameObject();
        view = object->AddComponent<ScoreView>();
        ScoreScreens::BuildScoreView(*view);
    }
    // Replaces the finishing order: index 0 is the winner, and the player's index gets the name
    // "You". It must agree with the index passed to FillLeaderboard, which takes the player's
    // place separately.
    void Racers(int count, int player) {
        view->characterNamesInOrder.clear();
        for (int i = 0; i < count; ++i)
            view->characterNamesInOrder.push_back(i == player ? "You" : "Racer" + std::to_string(i));
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> scores;
        // Rows not needed for the field stay in the list but are inactive, so they are skipped;
        // what remains is in finishing order.
        for (const auto& row : view->leaderBoardElements)
            if (row.Row->activeSelf()) scores.push_back(row.ScoreText->text);
        return scores;
    }
};

TEST_F(ScoreViewRows, OpponentsScoreFivePerCentPerPlaceAroundThePlayerAndThePodiumCountsUp) {
    RunFrames(1);
    Racers(5, 2);
    // The player holds index 2 with 100 points. Each place ahead adds 5 and each place behind
    // takes 5 off, so the winner shows 110 and the last of five 90.
    view->FillLeaderboard(100, 2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"110", "105", "100", "95", "90"}));
    view->StartMultiplyNumbers();
    // 0.9 s in, the winner's number must be strictly between its plain and its multiplied value,
    // which shows that it counts up instead of jumping.
    RunSeconds(0.4 + 0.5);
    const int midway = std::stoi(view->leaderBoardElements[0].ScoreText->text);
    EXPECT_GT(midway, 110);
    EXPECT_LT(midway, 110 * ScoreController::FirstPlaceMultiplier);
    RunSeconds(1.0);
    const auto m1 = ScoreController::FirstPlaceMultiplier, m2 = ScoreController::SecondPlaceMultiplier,
               m3 = ScoreController::ThirdPlaceMultiplier;
    // The multipliers go by finishing place, not by racer, so the player in third is multiplied
    // too, while the two rows below the podium keep 95 and 90.
    EXPECT_EQ(Shown(), (std::vector<std::string>{std::to_string(110 * m1), std::to_string(105 * m2),
                                                 std::to_string(100 * m3), "95", "90"}));
    EXPECT_EQ(view->leaderBoardElements[2].NameText->text, "You");
    EXPECT_EQ(view->leaderBoardElements[2].NameText->color, engine::Color::black);
}

// A race without points: the rivals still show what they earned, more the further ahead they finished.
TEST_F(ScoreViewRows, ARaceWithoutPointsShowsTheRivalsPointsAndTheMultipliersReadOnThePlayersRow) {
    RunFrames(1);
    // Last and first place are the two extremes: all rivals ahead of the player, then all behind.
    // A percentage of the player's 0 points would leave every rival at 0.
    for (const int player : {7, 0}) {
        SCOPED_TRACE("player's place " + std::to_string(player + 1));
        Racers(8, player);
        view->FillLeaderboard(0, player);
        for (int i = 0; i < 8; ++i) {
            const auto& row = view->leaderBoardElements[static_cast<size_t>(i)];
            if (i == player) {
                EXPECT_EQ(row.ScoreAmount, 0);
                continue;
            }
            EXPECT_GT(row.ScoreAmount, 0) << "row " << i + 1;
            // Compares neighbouring rivals. The row right behind the player is left out, because
            // the row above it is the player's with 0 points.
            if (i > 0 && i - 1 != player) {
                EXPECT_LT(row.ScoreAmount, view->leaderBoardElements[static_cast<size_t>(i - 1)].ScoreAmount);
            }
        }
    }
    // A player with points keeps the rule: five per cent a place around them.
    Racers(8, 3);
    // Player at index 3: the winner is three places ahead, 1000 * 23 / 20 = 1150, and the last is
    // four behind, 1000 * 16 / 20 = 800.
    view->FillLeaderboard(1000, 3);
    EXPECT_EQ(view->leaderBoardElements[0].ScoreAmount, 1150);
    EXPECT_EQ(view->leaderBoardElements[7].ScoreAmount, 800);

    // The player's podium row: its multiplier stands out from the row's colour as the name does.
    Racers(8, 0);
    view->FillLeaderboard(100, 0);
    const auto& podium = view->leaderBoardElements[0];
    ASSERT_NE(podium.MultiplierText.Get(), nullptr);
    // The player's row has its own colour, so its multiplier is measured against that, while the
    // rival's row is measured against its background image.
    EXPECT_GE(engine::ColorVision::ContrastRatio(podium.MultiplierText->color, view->playerRowColor), 3.0);
    EXPECT_GE(engine::ColorVision::ContrastRatio(view->leaderBoardElements[1].MultiplierText->color,
                                                 view->leaderBoardElements[1].BackgroundImages[1]->color),
              3.0)
        << "on a rival's row";
}

TEST_F(ScoreViewRows, ShowsOneRowPerRacerUpToThirtyOne) {
    RunFrames(1);
    // Goes past the row limit on purpose: the fields beyond it must still fill the rows there are
    // and stop.
    for (int racers = 1; racers <= 40; ++racers) {
        SCOPED_TRACE(racers);
        // The player stays in the middle of the field, so rows ahead and behind are both covered.
        // The lowest amount comes with 31 racers: the player is at index 15, and row 30 gets 100 *
        // (20 + 15 - 30) / 20 = 25.
        const int player = racers / 2;
        Racers(racers, player);
        view->FillLeaderboard(100, player);
        const int expected = std::min(racers, ScoreView::kMaxLeaderboardRows);
        ASSERT_EQ(static_cast<int>(Shown().size()), expected);
        EXPECT_EQ(view->VisibleRowCount(), expected);
        for (int i = 0; i < expected; ++i) {
            const auto& row = view->leaderBoardElements[static_cast<size_t>(i)];
            EXPECT_EQ(row.NameText->text, view->characterNamesInOrder[static_cast<size_t>(i)]);
            EXPECT_GE(row.ScoreAmount, 0) << "a large field never shows negative points";
            // Rows have to share the height, but a small field must not stretch them beyond the
            // maximum.
            EXPECT_LE(row.ScoreText->rectTransform()->CanvasRect().height, view->maxRowHeight);
        }
    }
}

// A label is set smaller when it does not fit its box: boxes side by side keep the longest nickname
// off the multiplier and the points.
TEST_F(ScoreViewRows, ARowsNameMultiplierAndPointsStandSideBySide) {
    RunFrames(1);
    Racers(8, 5);
    view->FillLeaderboard(100, 5);
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        const auto& row = view->leaderBoardElements[i];
        // Collects the row's boxes from left to right. The multiplier goes in just when the row
        // has one, so lower rows compare the name directly with the points.
        std::vector<engine::Rect> columns{row.BackgroundImages[0]->rectTransform()->CanvasRect(),
                                          row.NameText->rectTransform()->CanvasRect()};
        if (engine::Transform* multiplier = row.Row->transform().Find("Multiplier"))
            columns.push_back(multiplier->gameObject()->GetComponent<engine::RectTransform>()->CanvasRect());
        else
            EXPECT_GE(i, 3u) << "the podium shows its multiplier";
        columns.push_back(row.ScoreText->rectTransform()->CanvasRect());
        // Each box must end at or before the start of the next; touching edges are allowed.
        for (size_t k = 0; k + 1 < columns.size(); ++k)
            EXPECT_LE(columns[k].x + columns[k].width, columns[k + 1].x)
                << "column " << k << " runs into the next";
        // The longest name that fills its box still leaves a letter's width before the multiplier.
        if (i < 3) {
            // On the podium, index 1 is the name and index 2 the multiplier. At a font size of 40,
            // for example, the gap would have to be at least 36.
            EXPECT_GE(columns[2].x - (columns[1].x + columns[1].width),
                      static_cast<float>(view->rowFontSize) * 0.9f)
                << "a name crowds the multiplier";
        }
        EXPECT_GT(row.NameText->rectTransform()->CanvasRect().width, 0.3f * columns.back().x)
            << "room for a twelve-letter name";
    }
}

TEST_F(ScoreViewRows, FewerRowsThanRacersShowsTheRowsThereAre) {
    RunFrames(1);
    // Cuts the list below the number of racers, which also leaves the player at index 6 without a
    // row.
    view->leaderBoardElements.resize(4);
    Racers(8, 6);
    view->FillLeaderboard(50, 6);
    EXPECT_EQ(Shown().size(), 4u);
    view->StartMultiplyNumbers();
    RunSeconds(2.0);
    // Row 3 is three places ahead of the player: 50 * 23 / 20 = 57 in whole numbers. It lies below
    // the podium, so multiplying leaves it alone.
    EXPECT_EQ(view->leaderBoardElements[3].ScoreText->text, std::to_string(50 * (20 + 6 - 3) / 20));
}

using ScoreScreen = RaceSceneTest;

// The tip takes turns with the races run, counting the one just finished, whatever the place:
// after the third race the first tip, after the fourth the second.
TEST_F(ScoreScreen, TheTipTakesTurnsWithTheRacesRun) {
    for (int before : {2, 3}) {
        // The framework sets the fixture up once per test, so the second pass has to reset and set
        // up by itself. The race count is stored after the reset, which would otherwise lose it,
        // and before the boot.
        ResetAll();
        SetUp();
        engine::PlayerPrefs::SetInt(SaveController::TotalRaceAmountKey, before);
        BootToStart();
        StartRace();
        RunUntil(GameState::Score);
        RunFrames(2);
        const ScoreView* view = engine::FindObjectOfType<ScoreView>();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->tips.size(), 3u);
        // The finished race is already counted: 2 earlier races give (2 + 1) % 3 = 0, and 3 give
        // (3 + 1) % 3 = 1.
        EXPECT_EQ(view->tipText->text, std::string("TIP:\n") + view->tips[(before + 1) % 3])
            << "race " << before + 1 << ", place " << ScoreController::Instance()->CurrentRacePosition();
    }
}

}  // namespace
