/*
 * Fills two screens of the race interface from separate sections of ui/ScoreScreens.json: the
 * score view with its tip, leaderboard and victory particles, and the popup that offers to double
 * the points. Each builder opens the file itself, creates objects under the object of the view it
 * is given, and stores pointers to them in that view's fields. Texts that depend on a race start
 * empty or at "0", and rows, stamp and notice start inactive, so a finished build shows no results
 * yet. Two local helpers make one leaderboard row and one particle system per call.
 */
#include "app/scenes/ScoreScreens.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "race/progress/ScoreController.h"
#include "race/screens/CollectPointsAction.h"
#include "race/screens/PulsingButtonAnimator.h"
#include "race/screens/ScoreDoubleView.h"
#include "race/screens/ScoreView.h"
#include "race/screens/UIParticleController.h"
#include "race/screens/UIParticleSystem.h"
#include "shell/GameStateAction.h"

using engine::GameObject;
using engine::UiBuilder;
using engine::UiLayout;

namespace {

// Builds the row for a zero-based index and returns pointers to its parts. Index 0 becomes "Row1"
// with position "1". The background is created before the badge and the texts, so it lies beneath
// them.
LeaderBoardElement CreateRow(GameObject* parent, int index, const engine::DataReader& data) {
    LeaderBoardElement row;
    // A share of the row's width: 0.15 ends the badge 15% of the way across, at the row's full
    // height.
    const float badgeShare = data.Float("badgeWidthShare", 0.0f, 1.0f);
    GameObject* object =
        UiBuilder::CreateRect("Row" + std::to_string(index + 1), parent, UiLayout::Full())->gameObject();
    engine::Image* background =
        UiBuilder::CreateImage("Background", object, UiLayout::Full(), data.ColorValue("rowColor"));
    background->raycastTarget = false;
    engine::Image* badge =
        UiBuilder::CreateImage("Placement", object, UiLayout::Full(), data.ColorValue("badgeColor"));
    badge->raycastTarget = false;
    badge->rectTransform()->anchorMax = engine::Vector2(badgeShare, 1.0f);
    const int fontSize = data.Int("rowFontSize", 1, 500);
    row.PositionText = UiBuilder::CreateText("Position", badge->gameObject(), UiLayout::Full(),
                                             std::to_string(index + 1), fontSize);
    // Columns as shares of the row: the name ends before the multiplier begins, so the longest
    // nickname is set smaller rather than run into it.
    const auto column = [&data](const char* key) {
        // A column is a pair of shares of the row's width, so [0.2, 0.6] passes while [0.6, 0.6]
        // or a single number is reported under its key.
        const std::vector<float> span = data.Floats(key, 0.0f, 1.0f);
        // The size is tested first, so span[0] and span[1] are only read when both exist.
        if (span.size() != 2 || span[0] >= span[1]) data.Fail(key, "must be [start, end] with start < end");
        return span;
    };
    // Taken from ScoreController's constants, so the captions follow them and need no copy in the
    // data file.
    static constexpr int kMultipliers[] = {ScoreController::FirstPlaceMultiplier,
                                           ScoreController::SecondPlaceMultiplier,
                                           ScoreController::ThirdPlaceMultiplier};
    // Also guards the lookup in kMultipliers, which has three entries for indexes 0 to 2. Showing
    // multipliers for more places means extending both.
    const bool multiplied = index < 3;
    // Rows from the fourth place down have no multiplier to make room for, so their name column
    // has a key of its own.
    const std::vector<float> name = column(multiplied ? "nameColumn" : "nameColumnWithoutMultiplier");
    row.NameText = UiBuilder::CreateText("Name", object, UiLayout::Full(), "", fontSize);
    row.NameText->alignment = engine::TextAnchor::MiddleLeft;
    row.NameText->rectTransform()->anchorMin = engine::Vector2(name[0], 0.0f);
    row.NameText->rectTransform()->anchorMax = engine::Vector2(name[1], 1.0f);
    const std::vector<float> score = column("scoreColumn");
    row.ScoreText = UiBuilder::CreateText("Score", object, UiLayout::Full(), "0", fontSize);
    // Right-aligned, so scores of different lengths line up on their last digit.
    row.ScoreText->alignment = engine::TextAnchor::MiddleRight;
    row.ScoreText->rectTransform()->anchorMin = engine::Vector2(score[0], 0.0f);
    row.ScoreText->rectTransform()->anchorMax = engine::Vector2(score[1], 1.0f);
    // The top three show what their place multiplies their points by.
    if (multiplied) {
        const std::vector<float> at = column("multiplierColumn");
        engine::Text* multiplier = UiBuilder::CreateText("Multiplier", object, UiLayout::Full(),
                                                         "x" + std::to_string(kMultipliers[index]), fontSize);
        multiplier->color = data.ColorValue("multiplierColor");
        multiplier->alignment = engine::TextAnchor::MiddleLeft;
        multiplier->rectTransform()->anchorMin = engine::Vector2(at[0], 0.0f);
        multiplier->rectTransform()->anchorMax = engine::Vector2(at[1], 1.0f);
        // Set for the top three only; the other rows leave this field as LeaderBoardElement
        // initialises it.
        row.MultiplierText = multiplier;
    }
    // The badge comes first and the row background second. Code that picks these images by
    // position depends on that order.
    row.BackgroundImages = {badge, background};
    row.Row = object;
    // The row is handed over inactive, so a place without a racer shows nothing until row.Row is
    // activated.
    object->SetActive(false);
    return row;
}

// Makes one particle system from two sources: "at" gives this system's position and color, while
// "particle" holds the sprite, amounts and speeds shared by all the systems.
UIParticleSystem* CreateVictoryParticles(GameObject* parent, const engine::DataReader& at,
                                         const engine::DataReader& particle) {
    UiLayout layout =
        UiLayout::At(engine::Vector2(0.5f, 1.0f), at.Vector2Value("position"), engine::Vector2(1, 1));
    // Beside the headline on a screen on its side, where the board stands under it.
    if (at.Has("landscapePosition"))
        layout.landscape = std::make_shared<UiLayout>(UiLayout::At(
            engine::Vector2(0.5f, 1.0f), at.Vector2Value("landscapePosition"), engine::Vector2(1, 1)));
    GameObject* object = UiBuilder::CreateRect("VictoryParticles", parent, layout)->gameObject();
    engine::Image* image = UiBuilder::CreateImage(
        "ParticleTemplate", object,
        UiLayout::At(engine::Vector2(0.5f, 0.5f), engine::Vector2(), particle.Vector2Value("size")),
        engine::Color::white, particle.String("sprite"));
    // The template only serves as a pattern for the system. Left active, it would show as a stray
    // particle in the middle of the object.
    image->gameObject()->SetActive(false);
    auto* system = object->AddComponent<UIParticleSystem>();
    system->particleImageTemplate = image;
    // The same sprite name as the template's, read from the same key so that the two agree.
    system->particleSprite = particle.String("sprite");
    system->color = at.ColorValue("color");
    system->amount = particle.Int("amount", 0, 10000);
    system->lifetimeMin = particle.Float("lifetimeMin", 0.0f, 600.0f);
    system->lifetimeMax = particle.Float("lifetimeMax", 0.0f, 600.0f);
    system->speedMin = particle.Float("speedMin", 0.0f, 1000.0f);
    system->speedMax = particle.Float("speedMax", 0.0f, 1000.0f);
    system->continuousEmitDelay = particle.Float("continuousEmitDelay", 0.0f, 600.0f);
    return system;
}

}  // namespace

// Meant to run once per view: rows and particle systems are appended to the view's lists, so a
// second call would add a second set.
void ScoreScreens::BuildScoreView(ScoreView& view) {
    const auto file = engine::DataReader::Open("ui/ScoreScreens.json");
    const auto data = file.Object("scoreView");
    GameObject* root = view.gameObject();
    // The tip on a backing of its own: the finish gate behind it is checkered.
    engine::Image* tipBacking = UiBuilder::CreateImage("TipBacking", root, UiLayout::Read(data.Object("tip")),
                                                       data.ColorValue("tipBackingColor"));
    tipBacking->raycastTarget = false;
    UiLayout inside = UiLayout::Full();
    // Negative sizes shrink a layout that fills its parent. On a backing of 600 by 100 the text
    // gets 536 by 84, which keeps it off the edges.
    inside.size = engine::Vector2(-64.0f, -16.0f);
    view.tipText =
        UiBuilder::CreateText("Tip", tipBacking->gameObject(), inside, "", data.Int("tipFontSize", 1, 500));
    // A note's two lines, "TIP:" over the tip, start at its left edge.
    view.tipText->alignment = engine::TextAnchor::MiddleLeft;
    view.tips = data.Strings("tips");
    // An empty list is reported here, while the screen is built, and not left for the view to run
    // into.
    if (view.tips.empty()) data.Fail("tips", "expected at least one tip");
    view.rivalPointsFloor = data.Int("rivalPointsFloor", 0, 1000000);
    view.playerMultiplierColor = data.ColorValue("playerMultiplierColor");

    // Every row is created filling this whole area, so they all overlap at first. Nothing here
    // stacks them; the view gets the area and the greatest row height for that.
    auto* area = UiBuilder::CreateRect("Leaderboard", root, UiLayout::Read(data.Object("leaderboard")));
    view.leaderboardArea = area;
    view.maxRowHeight = data.Float("maxRowHeight", 1.0f, 10000.0f);
    // The same key CreateRow reads, so the view knows the size the row texts were created with.
    view.rowFontSize = data.Int("rowFontSize", 1, 500);
    view.playerRowColor = data.ColorValue("playerRowColor");
    // All the rows a leaderboard can need are made up front, in order: leaderBoardElements[0] is
    // first place, [1] is second.
    for (int i = 0; i < ScoreView::kMaxLeaderboardRows; ++i)
        view.leaderBoardElements.push_back(CreateRow(area->gameObject(), i, data));

    const auto sprites = data.Object("sprites");
    view.FirstPlaceGoldenBackgroundSprite = sprites.String("FirstPlaceGoldenBackgroundSprite");
    view.FirstPlaceGoldenPlacementSprite = sprites.String("FirstPlaceGoldenPlacementSprite");
    view.SecondPlaceGoldenBackgroundSprite = sprites.String("SecondPlaceGoldenBackgroundSprite");
    view.SecondPlaceGoldenPlacementSprite = sprites.String("SecondPlaceGoldenPlacementSprite");
    view.ThirdPlaceGoldenBackgroundSprite = sprites.String("ThirdPlaceGoldenBackgroundSprite");
    view.ThirdPlaceGoldenPlacementSprite = sprites.String("ThirdPlaceGoldenPlacementSprite");
    view.GoldenBackgroundSprite = sprites.String("GoldenBackgroundSprite");
    view.GoldenPlacementSprite = sprites.String("GoldenPlacementSprite");

    const auto particle = data.Object("particle");
    // May be null, in which case the systems are still created and reach the view's own list.
    UIParticleController* controller = UIParticleController::Instance();
    for (const auto& at : data.Array("victoryParticles")) {
        UIParticleSystem* system = CreateVictoryParticles(root, at, particle);
        view.uiParticleSystems.push_back(system);
        // The controller and the view hold pointers to the same systems, not separate copies.
        if (controller) controller->uiParticleSystems.push_back(system);
    }
    data.WarnUnread();  // each builder reads only its own section of the file
}

// Fills a popup whose object already exists. Positions, some colors and the pulse come from the
// data file, while captions and font sizes are fixed here.
void ScoreScreens::BuildDoublePopup(ScoreDoubleView& popup) {
    const auto file = engine::DataReader::Open("ui/ScoreScreens.json");
    const auto data = file.Object("doublePopup");
    // Content goes into the child named "Panel" if there is one, otherwise straight onto the
    // popup's own object. Renaming that child would silently move everything to the fallback.
    engine::Transform* panelTransform = popup.gameObject()->transform().Find("Panel");
    GameObject* panel = panelTransform ? panelTransform->gameObject() : popup.gameObject();

    UiBuilder::CreateText("PointsCaption", panel, UiLayout::Read(data.Object("pointsCaption")),
                          "Points earned", 48);
    popup.pointsText =
        UiBuilder::CreateText("Points", panel, UiLayout::Read(data.Object("points")), "0", 110);
    UiBuilder::CreateText("TotalCaption", panel, UiLayout::Read(data.Object("totalCaption")), "Total", 44);
    popup.totalPointsText =
        UiBuilder::CreateText("TotalPoints", panel, UiLayout::Read(data.Object("total")), "0", 80);
    // Left-aligned, so a longer total grows to the right and its first digit stays in place.
    popup.totalPointsText->alignment = engine::TextAnchor::MiddleLeft;
    UiBuilder::CreateImage("TotalCoin", panel, UiLayout::Read(data.Object("totalCoin")), engine::Color::white,
                           "coin")
        ->raycastTarget = false;

    engine::Image* stamp =
        UiBuilder::CreateImage("DoubledStamp", panel, UiLayout::Read(data.Object("doubledStamp")),
                               data.ColorValue("doubledStampColor"));
    stamp->raycastTarget = false;
    UiBuilder::CreateText("Label", stamp->gameObject(), UiLayout::Full(), "Doubled!", 44)->color =
        engine::Color(0.35f, 0.15f, 0.0f, 1.0f);
    // The label is a child of the stamp, so this one switch hides and shows both.
    stamp->gameObject()->SetActive(false);
    popup.doubledStamp = stamp->gameObject();

    engine::Text* noAds =
        UiBuilder::CreateText("NoAds", panel, UiLayout::Read(data.Object("noAds")), "No video available", 40);
    // Hidden from the start and passed below to the double button's action as its NoAds object.
    noAds->gameObject()->SetActive(false);

    engine::Button* doubleButton = UiBuilder::CreateButton(
        "DoubleButton", panel, UiLayout::Read(data.Object("doubleButton")), "Double x2");
    doubleButton->GetComponent<engine::Image>()->color = data.ColorValue("doubleButtonColor");
    auto* pulse = doubleButton->gameObject()->AddComponent<PulsingButtonAnimator>();
    pulse->pulseOnAwakeInScoreState = true;
    pulse->speed = data.Float("pulseSpeed", 0.0f, 100.0f);
    pulse->size = data.Float("pulseSize", 0.0f, 10.0f);
    // Both buttons carry the same kind of action, told apart by collectType. Only this one is
    // given the NoAds notice.
    auto* doubleAction = doubleButton->gameObject()->AddComponent<CollectPointsAction>();
    doubleAction->collectType = CollectType::Double;
    doubleAction->NoAds = noAds->gameObject();

    engine::Button* collectButton = UiBuilder::CreateButton(
        "CollectButton", panel, UiLayout::Read(data.Object("collectButton")), "Collect");
    // Set on this button only; the double button keeps its default focus priority.
    collectButton->focusPriority = 10;
    auto* collectAction = collectButton->gameObject()->AddComponent<CollectPointsAction>();
    collectAction->collectType = CollectType::Collect;

    // Collecting leads straight to the next race when today's tasks were already done.
    GameObject* nextRace = GameObject::Create("NextRace", panel);
    // This object has no image or text: it exists to carry the change to the Start state.
    nextRace->AddComponent<GameStateAction>()->gameState = GameState::Start;
    nextRace->SetActive(false);

    popup.collectButton = collectButton;
    popup.doubleButton = doubleButton;
    popup.collectAction = collectAction;
    data.WarnUnread();  // each builder reads only its own section of the file
}
