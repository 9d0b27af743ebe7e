/*
 * Builds the race scene's canvas and its screens and popups, then registers them with the
 * ViewController. Full screens get a fader and go into the table by ViewState; popups get a
 * backdrop and a titled panel, start hidden and go into the table by PopupViewState. Places come
 * from ui/RaceScreens.json, and the contents of most screens are added by RaceHud, RaceMenus,
 * ScoreScreens and TaskScreens. A screen has to exist before its builder runs, and the race
 * display before the score screen, which keeps a pointer to the progress bar.
 */
#include "app/scenes/RaceScreens.h"

#include <string>

#include "app/scenes/RaceHud.h"
#include "app/scenes/RaceMenus.h"
#include "app/scenes/ScoreScreens.h"
#include "app/scenes/TaskScreens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ViewFader.h"
#include "race/progress/ScoreController.h"
#include "race/screens/IronTubeView.h"
#include "race/screens/RaceProgressView.h"
#include "race/screens/RaceView.h"
#include "race/screens/ScoreDoubleView.h"
#include "race/screens/ScoreView.h"
#include "race/screens/StaticTutorialView.h"
#include "race/screens/TasksView.h"
#include "shell/DebugView.h"
#include "shell/ExitAction.h"
#include "shell/ExitView.h"
#include "shell/GameStateAction.h"
#include "shell/LoadingView.h"
#include "shell/PauseAction.h"
#include "shell/PauseView.h"
#include "shell/PopupAction.h"
#include "shell/RateUsView.h"
#include "shell/SettingsView.h"
#include "shell/SkinUnlockView.h"
#include "shell/SkinsView.h"
#include "shell/StartView.h"
#include "shell/ViewController.h"

using engine::GameObject;
using engine::UiBuilder;
using engine::UiLayout;

namespace {

// The panel colour a popup begins with. The builders in RaceMenus that go through MenuPanel paint
// over it; the pause and exit popups keep it.
constexpr engine::Color kPanelColor{0.06f, 0.4f, 0.68f, 1.0f};
// Where the keys land first: the way on, else a popup's way out.
constexpr int kWayOn = 10;
// Lower than kWayOn, so a popup that has both puts the focus on the way on.
constexpr int kWayOut = 5;

// The opened screen data, made once in Build and passed to the helpers. Indexing it with a key
// reads that box from the layouts object on each use.
class Layout {
  public:
    Layout()
        : file_(engine::DataReader::Open("ui/RaceScreens.json")),
          layouts_(file_.Object("layouts")),
          fader_(file_.Object("fader")) {}

    UiLayout operator[](const std::string& key) const { return UiLayout::Read(layouts_.Object(key)); }
    // The lower bound of 0.01 on both speeds rules out zero, with which a fade would make no
    // progress.
    float FadeInSpeed() const { return fader_.Float("fadeInSpeed", 0.01f, 1000.0f); }
    float FadeOutSpeed() const { return fader_.Float("fadeOutSpeed", 0.01f, 1000.0f); }
    void ApplyCanvas(engine::Canvas& canvas) const { canvas.ReadSettings(file_.Object("canvas")); }

  private:
    // Must stay first: the two readers below are initialised from it, and members are initialised
    // in the order of declaration.
    engine::DataReader file_;
    engine::DataReader layouts_;
    engine::DataReader fader_;
};

// A full-canvas screen with its group and fader.
template <class View>
View* CreateScreen(const char* name, GameObject* canvas, const Layout& layout) {
    // The view is added last, when the object already has its CanvasGroup and a fader with its
    // speeds set, so a view that looks for them on its own object finds them ready.
    GameObject* object = UiBuilder::CreateRect(name, canvas, UiLayout::Full())->gameObject();
    auto* fader = object->AddComponent<ViewFader>();
    fader->canvasGroup = object->AddComponent<engine::CanvasGroup>();
    fader->fadeInSpeed = layout.FadeInSpeed();
    fader->fadeOutSpeed = layout.FadeOutSpeed();
    return object->AddComponent<View>();
}

// A popup: a dimmed backdrop that keeps the pointer from the screen beneath,
// a panel with a title and, when closable, a button that closes the popups.
// It starts hidden.
template <class View>
View* CreatePopup(const char* name, const char* title, GameObject* canvas, const Layout& layout,
                  bool closable = true) {
    View* view = CreateScreen<View>(name, canvas, layout);
    GameObject* object = view->gameObject();
    // Dark enough that the screen beneath does not read through: one screen at a time.
    object->template AddComponent<engine::Image>()->color = engine::Color(0.0f, 0.03f, 0.1f, 0.82f);
    // The names of the children are a contract. RaceMenus and Build find the panel by the name
    // Panel, BuildSettings hides Title, and Build looks for CloseButton in the exit popup.
    GameObject* panel = UiBuilder::CreateImage("Panel", object, layout["panel"], kPanelColor)->gameObject();
    UiBuilder::CreateText("Title", panel, layout["panelTitle"], title, 64)->color = engine::Color::white;
    // A popup made without this button needs a way out from its own builder, such as Resume for
    // the pause popup or Continue for the settings.
    if (closable) {
        engine::Button* close = UiBuilder::CreateButton("CloseButton", panel, layout["closeButton"], "Close");
        close->focusPriority = kWayOut;
        close->cancel = true;
        // The action lives on the button it serves, and the handler keeps a checked reference to
        // it, so it does nothing when that reference is empty.
        engine::Ref<PopupAction> action(close->gameObject()->AddComponent<PopupAction>());
        close->onClick.Subscribe([action] {
            if (action) action->HidePopupView();
        });
    }
    // The callers add the contents after this, to an object that is already inactive.
    object->SetActive(false);
    return view;
}

// The target state is stored on a GameStateAction attached to the button. Used for Start, which
// leads to the race, and for Continue, which leads back to the start screen.
void AddStateButton(const char* name, GameObject* parent, const UiLayout& layout, const char* caption,
                    GameState state) {
    engine::Button* button = UiBuilder::CreateButton(name, parent, layout, caption);
    button->gameObject()->AddComponent<GameStateAction>()->gameState = state;
    button->focusPriority = kWayOn;
    // The way on is the one green button of its screen.
    button->GetComponent<engine::Image>()->color = engine::Color(0.22f, 0.78f, 0.36f, 1.0f);
    // The caption is recoloured only if the button has a Label child with a Text; otherwise it is
    // left as it was created.
    if (engine::Transform* label = button->transform().Find("Label"))
        if (auto* text = label->gameObject()->GetComponent<engine::Text>())
            text->color = engine::Color::white;
}

}  // namespace

// Runs once through all screens in an order that matters in places: the start screen's texts
// before it follows the score, the race display before the score screen, and all popups before the
// tables that name them.
void RaceScreens::Build(ViewController& views, ExitAction& exitAction, PauseAction& pauseAction,
                        ScoreController& scoreController, UpgradeController& upgradeController,
                        Character* playerCharacter) {
    const Layout layout;
    engine::Canvas* canvas = UiBuilder::CreateCanvas("RaceCanvas");
    layout.ApplyCanvas(*canvas);
    GameObject* root = canvas->gameObject();
    // The click handlers below outlive this call, so they capture these references by value and
    // test them instead of holding the parameters.
    engine::Ref<PauseAction> pause(&pauseAction);
    engine::Ref<ExitAction> exit(&exitAction);

    // Without a fader: it is gone the moment the start screen comes, so nothing lies over a live screen.
    auto* loading = UiBuilder::CreateRect("LoadingView", root, UiLayout::Full())
                        ->gameObject()
                        ->AddComponent<LoadingView>();
    loading->gameObject()->AddComponent<engine::Image>()->color = engine::Color(0.09f, 0.55f, 0.9f, 1.0f);
    UiBuilder::CreateText("Title", loading->gameObject(), layout["loadingText"], "Loading...", 72);

    auto* start = CreateScreen<StartView>("StartView", root, layout);
    UiBuilder::CreateText("Title", start->gameObject(), layout["title"], "Splashway", 96);
    start->totalPointsText =
        UiBuilder::CreateText("TotalPoints", start->gameObject(), layout["totalPoints"], "0", 72);
    start->totalPointsText->alignment = engine::TextAnchor::MiddleLeft;
    UiBuilder::CreateImage("Coin", start->gameObject(), layout["totalPointsCoin"], engine::Color::white,
                           "coin")
        ->raycastTarget = false;
    AddStateButton("StartButton", start->gameObject(), layout["startButton"], "Start", GameState::Race);
    engine::Button* parkButton =
        UiBuilder::CreateButton("ParkButton", start->gameObject(), layout["parkButton"], "Park");
    // A PopupAction used here for Loadscene and not for opening a popup, so no popupViewState is
    // set on it.
    engine::Ref<PopupAction> toPark(parkButton->gameObject()->AddComponent<PopupAction>());
    parkButton->onClick.Subscribe([toPark] {
        if (toPark) toPark->Loadscene();
    });
    RaceHud::BuildUpgrades(*start, upgradeController);
    TaskScreens::BuildStartButtons(start->gameObject());
    TaskScreens::BuildTutorialViews(root);
    RaceMenus::BuildStartEntries(*start);
    // Comes after totalPointsText has been assigned and the upgrade buttons are built, so
    // following the score starts with the widgets in place.
    start->Follow(scoreController);

    auto* race = CreateScreen<RaceView>("RaceView", root, layout);
    engine::Button* pauseButton =
        UiBuilder::CreateButton("PauseButton", race->gameObject(), layout["pauseButton"], "II");
    // Escape, P and a controller's Start pause: a ring on it would let Return pause a race by surprise.
    pauseButton->navigable = false;
    pauseButton->onClick.Subscribe([pause] {
        if (pause) pause->TogglePause();
    });
    // Kept because the score screen needs it a few lines below. It is built on the canvas root and
    // not inside RaceView.
    RaceProgressView& progress = RaceHud::BuildRaceDisplay(*race, root, scoreController);

    auto* score = CreateScreen<ScoreView>("ScoreView", root, layout);
    // The results take the top of the screen: the bar and the track number give way to the headline.
    score->raceProgressView = &progress;
    // The race behind the results is dimmed: the riders still gliding in the pool must not cross the board.
    score->gameObject()->AddComponent<engine::Image>()->color = engine::Color(0.02f, 0.12f, 0.3f, 0.6f);
    score->resultText =
        UiBuilder::CreateText("Title", score->gameObject(), layout["resultTitle"], "Finish!", 96);
    ScoreScreens::BuildScoreView(*score);
    AddStateButton("ContinueButton", score->gameObject(), layout["continueButton"], "Continue",
                   GameState::Start);

    // Pairs each state with its screen. All four must exist by now, since the table holds their
    // pointers.
    views.viewReferences = {{ViewState::Loading, loading},
                            {ViewState::Start, start},
                            {ViewState::Race, race},
                            {ViewState::Score, score}};

    // Resuming is the way out of the pause popup: closing it alone would leave the race stopped.
    auto* pausePopup = CreatePopup<PauseView>("PauseView", "Paused", root, layout, false);
    GameObject* pausePanel = pausePopup->gameObject()->transform().Find("Panel")->gameObject();
    // Two choices under a title: a panel no taller than they need.
    engine::OrientationLayout::Lay(pausePanel, layout["shortPanel"]);
    auto* resume =
        UiBuilder::CreateButton("ResumeButton", pausePanel, layout["shortConfirmButton"], "Resume");
    resume->focusPriority = kWayOn;
    // The same toggle as the pause button on the race screen: there it stops the race, and here,
    // with the race already paused, it lets it go on.
    resume->onClick.Subscribe([pause] {
        if (pause) pause->TogglePause();
    });
    RaceMenus::BuildPauseEntry(*pausePopup);

    // The back key on the start screen: the way out of the game.
    auto* exitPopup = CreatePopup<ExitView>("ExitView", "Quit the game?", root, layout);
    GameObject* exitPanel = exitPopup->gameObject()->transform().Find("Panel")->gameObject();
    engine::OrientationLayout::Lay(exitPanel, layout["shortPanel"]);
    auto* quit = UiBuilder::CreateButton("ExitButton", exitPanel, layout["shortConfirmButton"], "Quit");
    // Turns the close button made by CreatePopup into the answer for staying. It keeps its click,
    // which hides the popup, but gets a new caption and place, and its priority rises from 5 to
    // 10. The keys therefore land on staying, while Quit is given no priority here.
    if (engine::Transform* stay = exitPanel->transform().Find("CloseButton")) {
        stay->Find("Label")->gameObject()->GetComponent<engine::Text>()->text = "Keep playing";
        stay->gameObject()->GetComponent<engine::Button>()->focusPriority = kWayOn;
        engine::OrientationLayout::Lay(stay->gameObject(), layout["shortCloseButton"]);
    }
    quit->onClick.Subscribe([exit] {
        if (exit) exit->ExitGame();
    });

    // Collecting is the way out of the double-points popup.
    auto* doublePoints = CreatePopup<ScoreDoubleView>("ScoreDoubleView", "Race points", root, layout, false);
    ScoreScreens::BuildDoublePopup(*doublePoints);

    auto* tasks = CreatePopup<TasksView>("TasksView", "Daily tasks", root, layout);
    TaskScreens::BuildTasksView(*tasks);
    auto* howToPlay = CreatePopup<StaticTutorialView>("StaticTutorialView", "How to play", root, layout);
    TaskScreens::BuildStaticTutorial(*howToPlay);
    // Settings, skins, rate us and skin unlock are created without the standard close button
    // because their builders add their own ways out. For the skins menu it would also mean two
    // buttons named CloseButton on one panel.
    auto* settings = CreatePopup<SettingsView>("SettingsView", "Settings", root, layout, false);
    RaceMenus::BuildSettings(*settings);
    auto* skins = CreatePopup<SkinsView>("SkinsView", "Skins", root, layout, false);
    // Passes the player's Character on to the view, which keeps it next to the preview rider made
    // for the menu.
    RaceMenus::BuildSkins(*skins, playerCharacter);
    auto* rateUs = CreatePopup<RateUsView>("RateUsView", "Rate us", root, layout, false);
    RaceMenus::BuildRateUs(*rateUs);
    auto* skinUnlock = CreatePopup<SkinUnlockView>("SkinUnlockView", "New skin", root, layout, false);
    RaceMenus::BuildSkinUnlock(*skinUnlock);
    // Stays closable, since BuildIronTube adds just the button for watching and trying.
    auto* ironTube = CreatePopup<IronTubeView>("IronTubeView", "Iron tube", root, layout);
    RaceMenus::BuildIronTube(*ironTube);

    // Filled last, when every popup exists. The debug popup is created here with nothing but its
    // title and close button; RaceMenus::BuildDebug later finds it through this table, so the
    // Debug entry has to stay for the debug rows to be built.
    views.popupViewReferences = {
        {PopupViewState::Settings, settings},
        {PopupViewState::Skins, skins},
        {PopupViewState::Tasks, tasks},
        {PopupViewState::RateUs, rateUs},
        {PopupViewState::Pause, pausePopup},
        {PopupViewState::Debug, CreatePopup<DebugView>("DebugView", "Debug", root, layout)},
        {PopupViewState::DoublePoints, doublePoints},
        {PopupViewState::SkinUnlock, skinUnlock},
        {PopupViewState::IronTube, ironTube},
        {PopupViewState::Exit, exitPopup},
        {PopupViewState::StaticTutorial, howToPlay},
    };
}
