/*
 * Builds the race's interface from the entries of ui/RaceHud.json: the upgrade cards on the start
 * screen, the points and progress display, and the labels that float over the racers. Widgets are
 * created and styled here, then handed to view components and controllers through their fields,
 * and those drive them from then on. Nothing is kept between calls; the builders share just the
 * JSON file and a few helpers for fading, trigger animations and world-space labels. Within a
 * builder, a widget is made before the view or animator that points at it is wired, and views that
 * follow the score are connected last.
 */
#include "app/scenes/RaceHud.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/EnumTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ViewFader.h"
#include "race/progress/ScoreController.h"
#include "race/progress/UpgradeController.h"
#include "race/screens/OpponentPositionView.h"
#include "race/screens/PlayerPositionView.h"
#include "race/screens/PulsingButtonAnimator.h"
#include "race/screens/RaceProgressView.h"
#include "race/screens/RaceView.h"
#include "race/screens/UpgradeAction.h"
#include "race/screens/UpgradeView.h"
#include "race/track/Movement.h"
#include "services/CueColor.h"
#include "shell/StartView.h"

using engine::Color;
using engine::GameObject;
using engine::UiBuilder;
using engine::UiLayout;

namespace {

// Translates the text of "opponentTextType" in the labels settings into the enum. The array's size
// is spelled out, so a new entry needs the 2 raised with it.
constexpr engine::EnumTable kPositionTextTypeNames(
    std::array<std::pair<std::string_view, OpponentPositionView::PositionTextType>, 2>{{
        {"NickName", OpponentPositionView::PositionTextType::NickName},
        {"Position", OpponentPositionView::PositionTextType::Position},
    }});

using Motion = std::function<void(engine::Transform&, float)>;

// A resting state and one clip per trigger that plays once and returns to rest.
engine::Animator* AddTriggerAnimator(GameObject* object, const Motion& rest,
                                     const std::vector<std::pair<std::string, Motion>>& clips,
                                     float seconds) {
    // The trigger's name doubles as the name of its state: a clip called "Show" is entered from
    // any state by the trigger "Show" and hands back to "Idle". A clip must therefore not be
    // called "Idle" itself.
    auto* animator = object->AddComponent<engine::Animator>();
    animator->states.push_back({"Idle", 1.0f, true, rest, {}});
    for (const auto& [trigger, motion] : clips) {
        animator->states.push_back({trigger, seconds, false, motion, {{"Idle", "", "", 0, true}}});
        animator->anyStateTransitions.push_back({trigger, trigger, "", 0, false});
    }
    return animator;
}

// Up to punch x the size and back.
Motion Punch(float punch) {
    // Half a sine wave carries the scale from 1 to punch and back. With punch 1.35 it is 1 at k =
    // 0, 1.35 at k = 0.5 and 1 again at k = 1; with 0.75 the same curve dips instead of swelling.
    // The clamp holds the scale at rest if k runs past either end.
    return [punch](engine::Transform& t, float k) {
        t.localScale =
            engine::Vector3::one *
            (1.0f + (punch - 1.0f) * engine::Mathf::Sin(engine::Mathf::Clamp01(k) * engine::Mathf::PI));
    };
}

engine::DataReader HudFile() {
    return engine::DataReader::Open("ui/RaceHud.json");
}

// The sprite of upgrade button `index` (0 speed, 1 boost, 2 points).
std::string Symbol(const engine::DataReader& settings, int index) {
    const auto symbols = settings.Strings("symbols");
    // The cast turns a negative index into a huge one, so this one comparison rejects both ends of
    // the range. The lookup below counts on Fail not returning.
    if (static_cast<size_t>(index) >= symbols.size())
        settings.Fail("symbols", "needs a sprite for each of the three upgrades");
    return symbols[static_cast<size_t>(index)];
}

// A view that fades with its own group, as the upgrade buttons do apart from their screen.
template <class View>
View* AddFadingView(GameObject* object, float fadeSpeed) {
    // The fader gets its group and speeds before the view joins the object, so a view that looks
    // for its fader on being added finds it set up. One speed serves both fading in and fading
    // out.
    auto* fader = object->AddComponent<ViewFader>();
    fader->canvasGroup = object->AddComponent<engine::CanvasGroup>();
    fader->fadeInSpeed = fader->fadeOutSpeed = fadeSpeed;
    return object->AddComponent<View>();
}

// Makes one upgrade card and returns its view, with the widgets the view updates stored in its
// fields. The index picks the card's place and symbol and is kept in the view as the upgrade to
// buy; the title is both the visible heading and the start of the object's name, so "Speed" gives
// "SpeedUpgrade".
UpgradeView* CreateUpgradeButton(int index, const std::string& title, GameObject* parent,
                                 const engine::DataReader& settings, const engine::DataReader& layouts) {
    engine::Button* button =
        UiBuilder::CreateButton(title + "Upgrade", parent, RaceHud::UpgradeCardLayout(index), "");
    GameObject* object = button->gameObject();
    auto* image = object->GetComponent<engine::Image>();
    image->color = settings.ColorValue("buttonColor");
    auto* view = AddFadingView<UpgradeView>(object, 5.0f);
    view->upgradeButton = button;
    view->upgradeButtonImage = image;
    view->upgradeAdButtonSprite = settings.String("adButtonSprite");
    view->upgradeNormalAlpha = settings.Float("normalAlpha", 0.0f, 1.0f);
    view->upgradeViewIndex = index;
    auto at = [&](const char* key) { return UiLayout::Read(layouts.Object(key)); };
    view->upgradeButtonTitleText = UiBuilder::CreateText("Title", object, at("title"), title, 44);
    view->upgradeButtonSymbolImage =
        UiBuilder::CreateImage("Symbol", object, at("symbol"), Color::white, Symbol(settings, index));
    // Pictures on the card let the pointer through, so a tap on them still lands on the card's
    // button.
    view->upgradeButtonSymbolImage->raycastTarget = false;
    // The caption and the number share the "level" rectangle, one aligned to its left edge and the
    // other to its right, so changing the number never moves the caption.
    UiBuilder::CreateText("LevelCaption", object, at("level"), "Level", 36)->alignment =
        engine::TextAnchor::MiddleLeft;
    view->upgradeLevelText = UiBuilder::CreateText("Level", object, at("level"), "1", 36);
    view->upgradeLevelText->alignment = engine::TextAnchor::MiddleRight;
    view->upgradeDescriptionText = UiBuilder::CreateText("Description", object, at("description"), "+0%", 56);
    view->upgradePriceText = UiBuilder::CreateText("Price", object, at("price"), "0", 48);
    // The coin goes with the price: hidden with it while the card offers a video instead.
    UiLayout coin = at("priceCoin");
    // The file places the coin relative to the card, but its parent is the price text, so the
    // price's position is taken off. A coin at (-60, -80) with the price at (0, -80) becomes (-60,
    // 0), measured from the price's centre by the anchors set next.
    coin.position = coin.position - at("price").position;
    coin.anchorMin = coin.anchorMax = engine::Vector2(0.5f, 0.5f);
    UiBuilder::CreateImage("Coin", view->upgradePriceText->gameObject(), coin, Color::white, "coin")
        ->raycastTarget = false;
    engine::Image* ad =
        UiBuilder::CreateImage("AdContainer", object, at("adMarker"), Color(0.1f, 0.7f, 0.3f, 1.0f));
    ad->raycastTarget = false;
    CueColor::Mark(ad, Cue::AdBadge);
    UiBuilder::CreateText("Label", ad->gameObject(), UiLayout::Full(), "Watch AD", 40);
    view->upgradeAdContainer = ad->gameObject();
    // The ad marker and the reminder below both start hidden and are stored in the view, which can
    // switch them on.
    view->upgradeAdContainer->SetActive(false);
    engine::Image* reminder =
        UiBuilder::CreateImage("Reminder", object, at("reminder"), Color(0.9f, 0.1f, 0.1f, 1.0f));
    reminder->raycastTarget = false;
    UiBuilder::CreateText("Label", reminder->gameObject(), UiLayout::Full(), "!", 52);
    view->upgradeReminder = reminder->gameObject();
    view->upgradeReminder->SetActive(false);

    view->pulsingButtonAnimator = object->AddComponent<PulsingButtonAnimator>();
    auto* action = object->AddComponent<UpgradeAction>();
    // The click handler holds references that it tests before use, so a click does nothing once
    // either component is gone. The index is read from the view at the moment of the click, not
    // captured when the card is built.
    engine::Ref<UpgradeAction> actionRef(action);
    engine::Ref<UpgradeView> viewRef(view);
    button->onClick.Subscribe([actionRef, viewRef] {
        if (actionRef && viewRef) actionRef->PurchaseUpgrade(viewRef->upgradeViewIndex);
    });
    return view;
}

}  // namespace

// One "button" entry serves all three cards. Its main and landscape layouts describe the middle
// card, while its compact layout describes the first, so the two kinds are shifted differently
// below.
UiLayout RaceHud::UpgradeCardLayout(int index) {
    const engine::DataReader settings = HudFile().Object("upgrades");
    UiLayout layout = UiLayout::Read(settings.Object("layouts").Object("button"));
    // Index 1 stays put and its neighbours move one spacing either way: with a spacing of 300 the
    // offsets are -300, 0 and 300. A negative spacing reverses the row.
    const float offset = settings.Float("spacing", -2000.0f, 2000.0f) * static_cast<float>(index - 1);
    layout.position.x += offset;
    if (layout.landscape) {
        // On its side the row of cards keeps its spacing.
        auto moved = std::make_shared<UiLayout>(*layout.landscape);
        // The variant is held by pointer, so a copy is shifted and swapped in, leaving the one
        // that was read unchanged.
        moved->position.x += offset;
        layout.landscape = moved;
    }
    if (layout.compact) {
        // Compact, each card takes its third of the screen's width.
        auto third = std::make_shared<UiLayout>(*layout.compact);
        // The step is the entry's own anchor width. If it spans 0 to 1/3, index 2 lands on 2/3 to
        // 1. The width is taken before either edge moves, because shifting one alone would change
        // it.
        const float width = third->anchorMax.x - third->anchorMin.x;
        third->anchorMin.x += width * static_cast<float>(index);
        third->anchorMax.x += width * static_cast<float>(index);
        layout.compact = third;
    }
    return layout;
}

// Fills the controller with the three cards and the two notices about waiting for videos, all
// placed on the start screen.
void RaceHud::BuildUpgrades(StartView& start, UpgradeController& upgrades) {
    const engine::DataReader file = HudFile();
    const engine::DataReader settings = file.Object("upgrades");
    const engine::DataReader layouts = settings.Object("layouts");
    const std::vector<std::string> titles = settings.Strings("titles");
    // Checked up front because the loop below indexes the titles without a test of its own.
    if (titles.size() != 3) settings.Fail("titles", "expected the three upgrade names");
    GameObject* screen = start.gameObject();
    // Emptied first, so that a view's position in the list equals its upgrade index.
    upgrades.upgradeViews.clear();
    for (int i = 0; i < 3; ++i)
        upgrades.upgradeViews.emplace_back(CreateUpgradeButton(i, titles[i], screen, settings, layouts));
    upgrades.WaitTimeCounter = UiBuilder::CreateText(
        "WaitTimeCounter", screen, UiLayout::Read(layouts.Object("waitTimeCounter")), "", 44);
    // In the cards' own words: the video that buys a level can be watched again when it reaches 0.
    upgrades.waitTimeCaption = "Watch AD again in ";
    engine::Image* notice = UiBuilder::CreateImage(
        "WaitForAds", screen, UiLayout::Read(layouts.Object("waitForAds")), Color(0.0f, 0.0f, 0.0f, 0.75f));
    notice->raycastTarget = false;
    UiBuilder::CreateText("Label", notice->gameObject(), UiLayout::Full(),
                          "No video right now. Try again soon!", 44);
    upgrades.waitForAds = notice->gameObject();
    // The notice stays hidden until it is needed; the number of seconds stored next comes from the
    // file and may be anything from 0 to 600.
    upgrades.waitForAds->SetActive(false);
    upgrades.waitForAdsSeconds = settings.Float("waitForAdsSeconds", 0.0f, 600.0f);
}

// The points text goes under the race view's own object, but the progress display hangs from the
// canvas with a fader of its own, so it can be shown and faded apart from that view. The returned
// reference is to a component on the new object and is valid as long as that object lives.
RaceProgressView& RaceHud::BuildRaceDisplay(RaceView& race, GameObject* canvas, ScoreController& score) {
    const engine::DataReader file = HudFile();
    const engine::DataReader layouts = file.Object("race").Object("layouts");
    auto at = [&](const char* key) { return UiLayout::Read(layouts.Object(key)); };
    race.pointsText = UiBuilder::CreateText("Points", race.gameObject(), at("points"), "0", 80);

    GameObject* object = UiBuilder::CreateRect("RaceProgressView", canvas, at("progress"))->gameObject();
    auto* progress = AddFadingView<RaceProgressView>(object, 5.0f);
    progress->trackNumber = UiBuilder::CreateText("TrackNumber", object, at("trackNumber"), "1", 64);
    // A bare number at the top says nothing to a new player.
    UiBuilder::CreateText("TrackCaption", object, at("trackCaption"), "Level", 36);
    engine::Image* bar = UiBuilder::CreateImage("Bar", object, at("bar"), Color(0.0f, 0.0f, 0.0f, 0.35f));
    bar->raycastTarget = false;
    progress->progressFill =
        UiBuilder::CreateImage("Fill", bar->gameObject(), UiLayout::Full(), Color(0.2f, 0.9f, 1.0f, 1.0f));
    progress->progressFill->raycastTarget = false;
    // The fill covers the whole bar, and its visible share is set by fillAmount: 0 shows an empty
    // bar, 0.5 half of it.
    progress->progressFill->type = engine::ImageType::Filled;
    progress->progressFill->fillAmount = 0.0f;
    progress->progressBar = bar->gameObject();
    progress->positionText = UiBuilder::CreateText("Position", object, at("position"), "", 72);
    // This switches off the text component and not its object, which also carries the animator
    // added below.
    progress->positionText->SetEnabled(false);
    const Motion rest = [](engine::Transform& t, float) { t.localScale = engine::Vector3::one; };
    // Both punches last 0.35 seconds and peak halfway, at about 0.175: the increase trigger swells
    // the text to 1.35 times its size, the decrease trigger shrinks it to 0.75.
    progress->positionAnimator =
        AddTriggerAnimator(progress->positionText->gameObject(), rest,
                           {{RaceProgressView::increaseAnimatorTrigger, Punch(1.35f)},
                            {RaceProgressView::decreaseAnimatorTrigger, Punch(0.75f)}},
                           0.35f);
    // Shown by the points controller when a race is set up.
    object->SetActive(false);
    // Connected last, once the texts, the bar and the animator are all in place for the view to
    // use.
    progress->Follow(score);
    return *progress;
}

namespace {

// A world-space canvas over the racer with one centred label.
engine::Text* CreateLabel(Movement& racer, const char* name, const char* heightKey,
                          engine::Transform*& canvasTransform) {
    const engine::DataReader labels = HudFile().Object("labels");
    engine::Canvas* canvas =
        UiBuilder::CreateWorldCanvas(name, racer.gameObject(), labels.Vector2Value("canvasSize"));
    // The canvas is a child of the racer, so this height is measured from the racer's origin and
    // the label travels along with it.
    canvas->transform().localPosition = engine::Vector3(0.0f, labels.Float(heightKey, 0.0f, 10.0f), 0.0f);
    // Converts canvas units to the racer's units: a canvas 400 wide at a scale of 0.01 spans 4.
    canvas->transform().localScale = engine::Vector3::one * labels.Float("scale", 0.0001f, 10.0f);
    // Hands the canvas's transform back to the caller, since views point at the canvas while the
    // text sits one level below. The pointer belongs to the canvas and must not outlive it.
    canvasTransform = &canvas->transform();
    engine::Text* text = UiBuilder::CreateText("Text", canvas->gameObject(), UiLayout::Full(), "",
                                               labels.Int("fontSize", 1, 500));
    return text;
}

}  // namespace

// Gives the player's racer a label for earned points, with its own fader and a pop-up animation,
// and ties it to the score.
PlayerPositionView* RaceHud::AddPlayerLabel(Movement& racer, ScoreController& score) {
    engine::Transform* canvasTransform = nullptr;
    // Over the player's marker arrow, where it does not cover the rider.
    engine::Text* text = CreateLabel(racer, "PlayerPositionCanvas", "playerHeight", canvasTransform);
    auto* view = AddFadingView<PlayerPositionView>(canvasTransform->gameObject(), 5.0f);
    view->canvasTransform = canvasTransform;
    view->earnedPointsText = text;
    // Hidden at rest; "Show" pops the label up, holds it and shrinks it away.
    const Motion hidden = [](engine::Transform& t, float) { t.localScale = engine::Vector3::zero; };
    const Motion show = [](engine::Transform& t, float k) {
        // Growth fills the first 15% of the clip and shrinking the last 20%, and the smaller of
        // the two sets the size. At k = 0.075 grow is 0.5 and the scale 0.5 * 1.15 = 0.575; from
        // 0.15 to 0.8 it holds at 1; at 0.9 it is back to 0.5. The 0.3 term quickens the start of
        // the growth without taking the scale past 1.
        const float grow = engine::Mathf::Clamp01(k / 0.15f),
                    shrink = engine::Mathf::Clamp01((1.0f - k) / 0.2f);
        t.localScale = engine::Vector3::one * (std::min(grow, shrink) * (1.0f + 0.3f * (1.0f - grow)));
    };
    // The animator sits on the text and not on the canvas, because its motions overwrite
    // localScale and would wipe out the canvas's scale from the file. The whole pop-up takes 0.9
    // seconds, about 0.135 of them growing.
    view->earnedPointsAnimator = AddTriggerAnimator(text->gameObject(), hidden, {{"Show", show}}, 0.9f);
    view->Follow(score);
    return view;
}

// Unlike the player's label, this one has no fader, animation or score: its view gets the racer's
// movement and an empty text to fill.
OpponentPositionView* RaceHud::AddOpponentLabel(Movement& racer) {
    engine::Transform* canvasTransform = nullptr;
    engine::Text* text = CreateLabel(racer, "OpponentPositionCanvas", "height", canvasTransform);
    // In a pack the names would pile up over each other.
    canvasTransform->gameObject()->GetComponent<engine::Canvas>()->keepApart = true;
    auto* view = canvasTransform->gameObject()->AddComponent<OpponentPositionView>();
    view->movement = &racer;
    view->canvasTransform = canvasTransform;
    view->positionText = text;
    // The file decides whether the label is set to the nickname or the position type, and the same
    // setting applies to every opponent.
    view->positionTextType = HudFile().Object("labels").Enum("opponentTextType", kPositionTextTypeNames);
    return view;
}
