/*
 * Creates the widgets of the task popup, the how-to-play page, the start screen's two popup
 * buttons and the tutorial hints, and stores pointers to them in the view components that drive
 * them later. Each public builder opens the layout file afresh and works from its own section,
 * with small helpers for labels, rows and fading hints. Clicks are wired here too, through
 * handlers that test a Ref before they call the component. The tutorial builder needs its
 * controller to exist already, and the upgrade views as well if its lit button is to follow the
 * real card.
 */
#include "app/scenes/TaskScreens.h"

#include <string>
#include <utility>
#include <vector>

#include "app/scenes/RaceHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ViewFader.h"
#include "race/progress/TutorialController.h"
#include "race/progress/UpgradeController.h"
#include "race/progress/UpgradeDisplay.h"
#include "race/screens/CardCover.h"
#include "race/screens/ControlHint.h"
#include "race/screens/CopyTransformValues.h"
#include "race/screens/PulsingButtonAnimator.h"
#include "race/screens/StaticTutorialView.h"
#include "race/screens/TasksView.h"
#include "race/screens/TipTutorialView.h"
#include "race/screens/TutorialView.h"
#include "race/screens/UpgradeAction.h"
#include "race/screens/UpgradeTutorialView.h"
#include "services/CueColor.h"
#include "shell/GameStateAction.h"
#include "shell/PopupAction.h"

using engine::Color;
using engine::GameObject;
using engine::UiBuilder;
using engine::UiLayout;
using engine::Vector2;

namespace {

// Shared by the fade-in and fade-out of all three tutorial hints, so they appear and vanish at one
// pace.
constexpr float kFadeSpeed = 5.0f;

engine::DataReader File() {
    return engine::DataReader::Open("ui/TaskScreens.json");
}

// A popup without a child named "Panel" serves as its own panel, so callers get an object to build
// on either way.
GameObject* Panel(GameObject* popup) {
    engine::Transform* panel = popup->transform().Find("Panel");
    return panel ? panel->gameObject() : popup;
}

// Labels start out white and centred. Callers that want another colour set it on the returned
// pointer, so a colour change here reaches only the labels that don't.
engine::Text* Label(const char* name, GameObject* parent, const UiLayout& layout, const std::string& text,
                    int size, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    engine::Text* label = UiBuilder::CreateText(name, parent, layout, text, size);
    label->alignment = alignment;
    label->color = Color::white;
    return label;
}

// Hands the label over to a ControlHint together with the texts it may choose from. What the label
// was created with, such as "" or "{steer}", is just a placeholder.
void SteerHint(engine::Text& label, const engine::DataReader& texts) {
    auto* hint = label.gameObject()->AddComponent<ControlHint>();
    hint->text = &label;
    hint->ReadTexts(texts);
}

// Anchors are fractions of the parent, measured from its lower left corner. The pair {0.03, 0.7}
// and {0.2, 0.96} in a row 1000 wide spans 30 to 200 across, near the top. Everything else stays
// as in a full layout.
UiLayout Inside(Vector2 anchorMin, Vector2 anchorMax) {
    UiLayout layout = UiLayout::Full();
    layout.anchorMin = anchorMin;
    layout.anchorMax = anchorMax;
    return layout;
}

// Builds one task row and returns pointers to the parts that change with the task. The index must
// be 0, 1 or 2: it sets the row's offset and picks the difficulty name, the fill colour and the
// cue.
TaskViewContainer CreateRow(GameObject* panel, int index, const engine::DataReader& data) {
    UiLayout at = UiLayout::Read(data.Object("firstRow"));
    // Rows go downwards from the first one. With a spacing of 200, row 0 stays in place and row 2
    // lands 400 lower.
    at.position.y -= data.Float("rowSpacing", 0.0f, 2000.0f) * static_cast<float>(index);
    // The shorter panel of a small canvas, or of a window on its side, packs the rows closer.
    const std::pair<std::shared_ptr<const UiLayout>*, const char*> shapes[] = {
        {&at.compact, "compactRowSpacing"}, {&at.landscape, "landscapeRowSpacing"}};
    // The alternative layouts are optional and point to const data, so each one present is copied,
    // shifted by its own spacing and put back into the row's layout. Shifting the main position
    // alone would leave all three rows on top of each other in these shapes.
    for (const auto& [shape, spacing] : shapes) {
        if (!*shape) continue;
        auto packed = std::make_shared<UiLayout>(**shape);
        packed->position.y -= data.Float(spacing, 0.0f, 2000.0f) * static_cast<float>(index);
        *shape = packed;
    }
    engine::Image* row =
        UiBuilder::CreateImage("Task" + std::to_string(index + 1), panel, at, data.ColorValue("rowColor"));
    row->raycastTarget = false;
    GameObject* object = row->gameObject();
    const auto difficulties = data.Strings("difficultyNames");
    const auto fills = data.Array("fillColors");
    // Both lists are checked before the index is used on them below, since a shorter list would be
    // read past its end.
    if (difficulties.size() != 3) data.Fail("difficultyNames", "expected three names");
    if (fills.size() != 3) data.Fail("fillColors", "expected three colours");
    const std::string difficulty = difficulties[index];
    const Color fillColor = fills[index].AsColor();

    TaskViewContainer container;
    // Dark words on a pill of the row's colour: coloured words on the blue row would not read.
    engine::Image* pill =
        UiBuilder::CreateImage("DifficultyPill", object, Inside({0.03f, 0.7f}, {0.2f, 0.96f}), fillColor);
    pill->raycastTarget = false;
    // The pill and the progress fill carry the same cue, so the two stay matched as one
    // difficulty.
    const Cue cue = index == 0 ? Cue::TaskEasy : index == 1 ? Cue::TaskMedium : Cue::TaskHard;
    CueColor::Mark(pill, cue);
    Label("Difficulty", pill->gameObject(), UiLayout::Full(), difficulty, 30)->color =
        data.ColorValue("tagTextColor");
    container.Description = Label("Description", object, Inside({0.03f, 0.36f}, {0.76f, 0.68f}), "", 44,
                                  engine::TextAnchor::MiddleLeft);
    engine::Image* bar = UiBuilder::CreateImage("Bar", object, Inside({0.03f, 0.1f}, {0.46f, 0.3f}),
                                                data.ColorValue("barColor"));
    bar->raycastTarget = false;
    engine::Image* fill = UiBuilder::CreateImage("Fill", bar->gameObject(), UiLayout::Full(), fillColor);
    fill->raycastTarget = false;
    CueColor::Mark(fill, cue);
    // A filled image shows the part given by its amount, from 0 to 1, so the bar begins empty and
    // the view can move it without resizing anything.
    fill->type = engine::ImageType::Filled;
    fill->fillAmount = 0.0f;
    container.FillImage = fill;
    // Wide enough for the longest target at full size, so the three rows' numbers match.
    container.CompletedAmountText =
        Label("Amount", object, Inside({0.48f, 0.04f}, {0.77f, 0.36f}), "0/1", 38);

    engine::Image* reward = UiBuilder::CreateImage("Reward", object, Inside({0.79f, 0.1f}, {0.97f, 0.9f}),
                                                   data.ColorValue("rewardColor"));
    reward->raycastTarget = false;
    // Despite its name, this field is the large number on the reward box, with the caption below
    // it.
    container.MaxText = Label("Trophies", reward->gameObject(), Inside({0.0f, 0.38f}, {1.0f, 1.0f}), "0", 56);
    container.MaxText->color = Color(0.35f, 0.2f, 0.0f, 1.0f);
    container.RewardCaption = Label("Caption", reward->gameObject(), Inside({0.0f, 0.05f}, {1.0f, 0.4f}),
                                    TasksView::rewardCaption, 28);
    container.RewardCaption->color = Color(0.35f, 0.2f, 0.0f, 1.0f);
    return container;
}

// A hint that fades in and out and never takes the pointer.
template <class View>
View* CreateHint(const char* name, GameObject* canvas, const UiLayout& layout, Color color) {
    // The image is the hint's background, and the labels that callers add become its children, so
    // the canvas group fades them together. The view is added last, when the fader and its group
    // are already on the object.
    engine::Image* image = UiBuilder::CreateImage(name, canvas, layout, color);
    image->raycastTarget = false;
    GameObject* object = image->gameObject();
    auto* fader = object->AddComponent<ViewFader>();
    fader->canvasGroup = object->AddComponent<engine::CanvasGroup>();
    fader->fadeInSpeed = fader->fadeOutSpeed = kFadeSpeed;
    return object->AddComponent<View>();
}

}  // namespace

// Each button carries its own PopupAction that knows which popup to open, so a further button
// needs just one more call with another state.
void TaskScreens::BuildStartButtons(GameObject* startScreen) {
    const auto file = File();
    const auto data = file.Object("startButtons");
    auto opens = [startScreen](const char* name, const UiLayout& layout, const char* caption,
                               PopupViewState state, Color color) {
        engine::Button* button = UiBuilder::CreateButton(name, startScreen, layout, caption);
        button->GetComponent<engine::Image>()->color = color;
        // The click handler keeps a Ref by value and tests it on every click, because the handler
        // outlives this call and the lambda's locals.
        engine::Ref<PopupAction> action(button->gameObject()->AddComponent<PopupAction>());
        action->popupViewState = state;
        button->onClick.Subscribe([action] {
            if (action) action->ShowPopupView();
        });
    };
    opens("TasksButton", UiLayout::Read(data.Object("tasks")), "Tasks", PopupViewState::Tasks,
          data.ColorValue("tasksColor"));
    opens("HowToPlayButton", UiLayout::Read(data.Object("howToPlay")), "?", PopupViewState::StaticTutorial,
          data.ColorValue("howToPlayColor"));
}

// Fills in the view's fields as the widgets are made. Call it once for each view: the rows are
// appended to the view's list, so a second call would leave six entries there.
void TaskScreens::BuildTasksView(TasksView& view) {
    const auto file = File();
    const auto data = file.Object("tasks");
    GameObject* panel = Panel(view.gameObject());
    engine::OrientationLayout::Lay(panel, UiLayout::Read(data.Object("panel")));
    view.animationTime = data.Float("animationTime", 0.0f, 60.0f);

    GameObject* trophies =
        UiBuilder::CreateRect("Trophies", panel, UiLayout::Read(data.Object("trophies")))->gameObject();
    Label("Caption", trophies, Inside({0.0f, 0.0f}, {0.62f, 1.0f}), "Your trophies:", 46,
          engine::TextAnchor::MiddleRight);
    view.trophyText = Label("Count", trophies, Inside({0.65f, 0.0f}, {1.0f, 1.0f}), "0", 60,
                            engine::TextAnchor::MiddleLeft);
    view.trophyText->color = data.ColorValue("rewardColor");

    // The order in the list is the order of difficulty, easy first, and whatever fills the rows
    // has to follow it.
    for (int i = 0; i < 3; ++i)
        view.taskViewContainers.push_back(CreateRow(panel, i, data));

    engine::Text* dailySkin = Label("DailySkin", panel, UiLayout::Read(data.Object("dailySkin")),
                                    "Complete all three to unlock a free skin!", 40);
    dailySkin->color = data.ColorValue("rewardColor");
    view.dailySkinText = dailySkin->gameObject();
    // Uses the same place as the skin promise above, so it starts hidden. The view holds both
    // objects and must show one at a time to keep the texts from overlapping.
    engine::Text* allDone = Label("AllDone", panel, UiLayout::Read(data.Object("dailySkin")),
                                  "All done for today: trophies paid!", 40);
    allDone->color = data.ColorValue("rewardColor");
    allDone->gameObject()->SetActive(false);
    view.allDoneText = allDone->gameObject();
    view.timeText = Label("Timer", panel, UiLayout::Read(data.Object("timer")), "Next task in: 00:00:00", 40);

    engine::Button* next =
        UiBuilder::CreateButton("NextButton", panel, UiLayout::Read(data.Object("nextButton")), "OK");
    next->focusPriority = 10;
    next->GetComponent<engine::Image>()->color = Color(0.35f, 0.88f, 0.42f, 1.0f);
    view.nextButton = next;
    // The caption is a child of the button and is looked up by name. If there is none, the view's
    // text pointer keeps its default.
    if (engine::Transform* label = next->transform().Find("Label"))
        view.nextButtonText = label->gameObject()->GetComponent<engine::Text>();
    // The action sits on an object of its own and is not tied to the click. The button calls the
    // view, and the view holds this action for the move to the start state.
    GameObject* nextState = GameObject::Create("NextState", panel);
    nextState->AddComponent<GameStateAction>()->gameState = GameState::Start;
    view.nextStateAction = nextState->GetComponent<GameStateAction>();
    engine::Ref<TasksView> target(&view);
    next->onClick.Subscribe([target] {
        if (target) target->NextButtonPressed();
    });

    // The close button is not created here. One that the panel already has is moved to its place
    // and given to the view; without one the field is left alone.
    if (engine::Transform* close = panel->transform().Find("CloseButton")) {
        engine::OrientationLayout::Lay(close->gameObject(), UiLayout::Read(data.Object("closeButton")));
        view.closeButton = close->gameObject();
    }
    // Must follow the last read from this section, or keys still to be read would count as unread.
    data.WarnUnread();
}

// Lays the lines out from top to bottom with one layout that moves down after each label. With a
// spacing of 100 the third line sits 200 below the first. An empty list of lines gives an empty
// page.
void TaskScreens::BuildStaticTutorial(StaticTutorialView& view) {
    const auto file = File();
    const auto data = file.Object("howToPlay");
    GameObject* panel = Panel(view.gameObject());
    UiLayout at = UiLayout::Read(data.Object("firstLine"));
    const float spacing = data.Float("lineSpacing", 0.0f, 2000.0f);
    // Taken from the tutorial's section, so this page and the movement hint name the controls with
    // the same texts.
    const auto steering = file.Object("tutorial").Object("steerHints");
    const float packedSpacing = data.Float("compactLineSpacing", 0.0f, 2000.0f);
    const float wideSpacing = data.Float("landscapeLineSpacing", 0.0f, 2000.0f);
    for (const auto& line : data.Strings("lines")) {
        engine::Text* label = Label("Line", panel, at, line, 44);
        // The steering line names the control in the player's hands.
        if (line == "{steer}") SteerHint(*label, steering);
        // Moved after the label is made, which keeps the first line exactly at the position in the
        // file.
        at.position.y -= spacing;
        // The shorter panel of a small canvas, or of a window on its side, packs the lines closer.
        const std::pair<std::shared_ptr<const UiLayout>*, float> shapes[] = {{&at.compact, packedSpacing},
                                                                             {&at.landscape, wideSpacing}};
        // Here the step is added once per line to a layout that has already moved, so it isn't
        // multiplied by an index as the task rows are. Each pass makes a new copy and leaves the
        // earlier line's layout object unchanged.
        for (const auto& [shape, step] : shapes) {
            if (!*shape) continue;
            auto packed = std::make_shared<UiLayout>(**shape);
            packed->position.y -= step;
            *shape = packed;
        }
    }
    data.WarnUnread();
}

// Builds three hints, all inactive at first, and registers each with the tutorial controller.
// Without a controller nothing is built, so it has to be created before this call.
void TaskScreens::BuildTutorialViews(GameObject* canvas) {
    TutorialController* tutorial = TutorialController::Instance();
    if (!tutorial) return;
    const auto file = File();
    const auto data = file.Object("tutorial");
    const Color hint = data.ColorValue("hintColor");

    auto* movement = CreateHint<TutorialView>("MovementTutorialView", canvas,
                                              UiLayout::Read(data.Object("movementHint")), hint);
    Label("Arrows", movement->gameObject(), Inside({0.0f, 0.5f}, {1.0f, 1.0f}), "\u25C0    \u25B6", 64);
    // The text is left empty because the steering hint supplies it, from the same section as the
    // layout.
    SteerHint(*Label("Text", movement->gameObject(), Inside({0.0f, 0.05f}, {1.0f, 0.5f}), "", 52),
              data.Object("steerHints"));
    movement->gameObject()->SetActive(false);
    tutorial->movementTutorialView = movement;

    auto* tip =
        CreateHint<TipTutorialView>("TipTutorialView", canvas, UiLayout::Read(data.Object("tip")), hint);
    tip->tipText = Label("Tip", tip->gameObject(), Inside({0.03f, 0.0f}, {0.97f, 1.0f}), "", 46);
    // Switched off after its label is in place; the controller receives the view, not the object,
    // and shows it from there.
    tip->gameObject()->SetActive(false);
    tutorial->tipTutorialView = tip;
    tip->Follow(*tutorial);

    // A lit copy of the boost card with a bubble pointing at it: the hint asks for exactly this purchase,
    // and covers nothing else, so every other button of the start screen still answers.
    GameObject* upgradeHint =
        UiBuilder::CreateRect("UpgradeTutorialView", canvas, UiLayout::Full())->gameObject();
    // The same fading set-up as in CreateHint, written out because this root covers the whole
    // canvas and must have no image of its own. CreateHint would paint the hint colour over the
    // full screen.
    auto* fader = upgradeHint->AddComponent<ViewFader>();
    fader->canvasGroup = upgradeHint->AddComponent<engine::CanvasGroup>();
    fader->fadeInSpeed = fader->fadeOutSpeed = kFadeSpeed;
    auto* upgrade = upgradeHint->AddComponent<UpgradeTutorialView>();
    engine::Image* bubble =
        UiBuilder::CreateImage("Bubble", upgradeHint, UiLayout::Read(data.Object("upgradeBubble")), hint);
    // Presses pass through the bubble to whatever lies beneath, which leaves the lit button as the
    // part of this hint meant to be pressed.
    bubble->raycastTarget = false;
    Label("Text", bubble->gameObject(), Inside({0.02f, 0.45f}, {0.98f, 0.95f}), "Upgrade your boost!", 50);
    Label("Arrow", bubble->gameObject(), Inside({0.0f, 0.0f}, {1.0f, 0.45f}), "\u25BC", 48);

    const auto hudFile = engine::DataReader::Open("ui/RaceHud.json");
    const auto upgrades = hudFile.Object("upgrades");
    // This one index ties the hint together: it picks the card's layout, its title, the real card
    // to follow and the upgrade that a click buys.
    const int index = tutorial->UpgradeTutorialUpgradeIndex();
    const UiLayout at = RaceHud::UpgradeCardLayout(index);
    const auto titles = upgrades.Strings("titles");
    // An index outside the list gives an empty title. With three titles, both -1 and 3 do so; the
    // test for a negative comes first, before the index is used.
    const std::string title = index >= 0 && index < static_cast<int>(titles.size()) ? titles[index] : "";
    engine::Button* button = UiBuilder::CreateButton("TutorialUpgradeButton", upgradeHint, at, "");
    button->GetComponent<engine::Image>()->color = data.ColorValue("highlightColor");
    Label("Title", button->gameObject(), Inside({0.0f, 0.62f}, {1.0f, 0.95f}), title, 48)->color =
        Color(0.3f, 0.15f, 0.0f, 1.0f);
    Label("Caption", button->gameObject(), Inside({0.0f, 0.38f}, {1.0f, 0.62f}), "Buy for", 36)->color =
        Color(0.3f, 0.15f, 0.0f, 1.0f);
    // The zero is a placeholder. The view keeps the label so that it can write the price later.
    upgrade->upgradePriceText =
        Label("Price", button->gameObject(), Inside({0.0f, 0.08f}, {1.0f, 0.4f}), "0", 56);
    upgrade->upgradePriceText->color = Color(0.3f, 0.15f, 0.0f, 1.0f);
    button->gameObject()->AddComponent<PulsingButtonAnimator>()->pulseOnAwake = true;
    // Lit exactly over the start screen's own button, wherever the screen's shape put it.
    if (const UpgradeController* upgrades = UpgradeController::Instance();
        upgrades && index >= 0 && index < static_cast<int>(upgrades->upgradeViews.size()) &&
        upgrades->upgradeViews[static_cast<size_t>(index)]) {
        // With a real card at hand, the lit button takes over its rectangle, and the cover
        // component learns which card it lies on. When the controller, the entry or the view is
        // absent, the button stays at the layout computed from the index.
        GameObject* card = upgrades->upgradeViews[static_cast<size_t>(index)]->gameObject();
        button->gameObject()->AddComponent<CopyTransformValues>()->copyTransform =
            card->GetComponent<engine::RectTransform>();
        button->gameObject()->AddComponent<CardCover>()->covered = card;
    }
    // Buys through the same kind of action as an ordinary upgrade, but marked as the tutorial's
    // purchase. The click handler copies the index, since the local is gone by the time of the
    // click.
    auto* action = button->gameObject()->AddComponent<UpgradeAction>();
    action->isUpgradeTutorial = true;
    engine::Ref<UpgradeAction> actionRef(action);
    button->onClick.Subscribe([actionRef, index] {
        if (actionRef) actionRef->PurchaseUpgrade(index);
    });
    // Hidden once all children exist, so the start screen stays clear until the tutorial brings
    // the hint up.
    upgradeHint->SetActive(false);
    tutorial->upgradeTutorialView = upgrade;
    // Covers the tutorial section alone. The race HUD file was opened just for its upgrade titles,
    // and its other keys are left unread on purpose.
    data.WarnUnread();
}
