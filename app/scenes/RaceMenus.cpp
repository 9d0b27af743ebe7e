/*
 * Fills the race scene's menus with controls whose places and colours come mainly from
 * ui/RaceMenus.json. A builder opens that data, adds widgets to a screen or popup panel that
 * already exists, and stores the widgets a view needs later in that view's public fields. Clicks
 * bound here go from the button through a checked reference to a method of the view, or of an
 * action component on the button. Popups must therefore have been made first, with a child named
 * Panel, and BuildDebug also needs the popup table of the ViewController to be filled.
 */
#include "app/scenes/RaceMenus.h"

#include <memory>
#include <string>

#include "app/scenes/OptionPages.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshImage.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShrinkToFit.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ViewFader.h"
#include "race/actors/Character.h"
#include "race/progress/DebugTimer.h"
#include "race/screens/ButtonStateTint.h"
#include "race/screens/IronTubeView.h"
#include "race/screens/PulsingButtonAnimator.h"
#include "race/screens/SkinPreview.h"
#include "services/AudioAction.h"
#include "services/AudioController.h"
#include "services/RateUs.h"
#include "shell/DebugAction.h"
#include "shell/DebugController.h"
#include "shell/DebugOverlayView.h"
#include "shell/DebugSwitch.h"
#include "shell/GameStateAction.h"
#include "shell/PauseView.h"
#include "shell/PopupAction.h"
#include "shell/RateUsView.h"
#include "shell/SettingsView.h"
#include "shell/SkinUnlockView.h"
#include "shell/SkinsView.h"
#include "shell/StartView.h"
#include "shell/ViewController.h"

using engine::Color;
using engine::GameObject;
using engine::UiBuilder;
using engine::UiLayout;

namespace {

// The opened menu data for the length of one build function. Each builder makes its own, so
// nothing is shared between them but the file itself, and the colours that several menus use are
// looked up by name in one place.
class Menus {
  public:
    Menus() : file_(engine::DataReader::Open("ui/RaceMenus.json")), colors_(file_.Object("colors")) {}

    engine::DataReader Section(const char* key) const { return file_.Object(key); }
    Color Colour(const char* key) const { return colors_.ColorValue(key); }

  private:
    // Declared before colors_, whose initialiser reads from it. Members are initialised in the
    // order of declaration, so swapping the two would read from a file that is not open yet.
    engine::DataReader file_;
    engine::DataReader colors_;
};

// A box is a nested object of its section, so the section picks the menu and the key picks the
// box, for example closeButton inside skins.
UiLayout At(const engine::DataReader& section, const char* key) {
    return UiLayout::Read(section.Object(key));
}

// The view must already have a direct child called Panel, as CreatePopup gives it: the result of
// Find is used at once, without a test.
GameObject* Panel(engine::Component& view) {
    return view.gameObject()->transform().Find("Panel")->gameObject();
}

// A menu's panel is opaque: the start screen's buttons must not show through it.
GameObject* MenuPanel(engine::Component& view, const Menus& menus) {
    GameObject* panel = Panel(view);
    // Overrides the colour CreatePopup gave the panel. The Image is there because the popup makes
    // its panel with CreateImage.
    panel->GetComponent<engine::Image>()->color = menus.Colour("panel");
    return panel;
}

// Creates the text and then colours it, white unless the caller asks otherwise, so that callers
// can set up a caption in one expression and keep the returned pointer for changing it later.
engine::Text* Label(GameObject* parent, const char* name, const UiLayout& layout, const std::string& text,
                    int size, Color colour = Color::white) {
    engine::Text* label = UiBuilder::CreateText(name, parent, layout, text, size);
    label->color = colour;
    return label;
}

// A button that greys out while it cannot be pressed.
engine::Button* MenuButton(const char* name, GameObject* parent, const UiLayout& layout,
                           const std::string& caption, Color colour) {
    engine::Button* button = UiBuilder::CreateButton(name, parent, layout, caption);
    button->GetComponent<engine::Image>()->color = colour;
    button->gameObject()->AddComponent<ButtonStateTint>();
    return button;
}

// The subscription holds an engine::Ref instead of the bare pointer, and a click does nothing when
// that reference tests empty. The callable is copied into the handler, so a lambda written in the
// argument list may be a temporary. Any callable taking a Target& fits, which lets BuildDebug pass
// a std::function.
template <class Target, class Call>
void Bind(engine::Button* button, Target* target, Call call) {
    engine::Ref<Target> ref(target);
    button->onClick.Subscribe([ref, call] {
        if (ref) call(*ref.Get());
    });
}

// The popup to open is stored on a PopupAction attached to the button itself, so the click needs
// no other object: it reads the state back from that component when ShowPopupView runs.
void PopupButton(const char* name, GameObject* parent, const UiLayout& layout, const char* caption,
                 PopupViewState state) {
    engine::Button* button = UiBuilder::CreateButton(name, parent, layout, caption);
    auto* action = button->gameObject()->AddComponent<PopupAction>();
    action->popupViewState = state;
    Bind(button, action, [](PopupAction& a) { a.ShowPopupView(); });
}

// A mesh of the race in a box of the screen, seen as the data asks.
engine::MeshImage* MeshPicture(const char* name, GameObject* parent, const UiLayout& layout,
                               const engine::DataReader& eye, float fieldOfView) {
    // The field of view comes as an argument while the other angles come from the eye data. That
    // way the skins, skin unlock and iron tube menus can share one preview section and still frame
    // the rider each in its own way.
    auto* picture =
        UiBuilder::CreateRect(name, parent, layout)->gameObject()->AddComponent<engine::MeshImage>();
    picture->fieldOfView = fieldOfView;
    picture->lookDown = eye.Float("lookDown", -90.0f, 90.0f);
    picture->turnSpeed = eye.Float("turnSpeed", -360.0f, 360.0f);
    // The facing is optional and defaults to 0, unlike lookDown and turnSpeed, which are read
    // without a default. It turns the mesh about the vertical axis only.
    picture->rotation = engine::Quaternion::Euler(0.0f, eye.FloatOr("facing", 0.0f, -360.0f, 360.0f), 0.0f);
    return picture;
}

// The rider as it rides in the race, in the skin and tube shown on the Character beside it.
Character* CreatePreviewRider(GameObject* parent, const UiLayout& layout, const engine::DataReader& eye,
                              float fieldOfView) {
    // MeshImage, Character and SkinPreview all sit on the same object, so hiding that object hides
    // the whole preview. The returned Character is what the views keep.
    GameObject* object = MeshPicture("SkinCharacter", parent, layout, eye, fieldOfView)->gameObject();
    auto* character = object->AddComponent<Character>();
    object->AddComponent<SkinPreview>();
    return character;
}

// A locked control: a padlock beside the word, neither drawn over the other.
engine::Image* Lock(GameObject* parent, const engine::DataReader& at, Color colour) {
    // A fully transparent image over the whole parent serves as the container: it draws nothing
    // itself, but the padlock and the word are its children, so switching this one object shows or
    // hides both. It and the padlock are no raycast targets, so they do not take the pointer from
    // the button beneath.
    engine::Image* lock = UiBuilder::CreateImage("Lock", parent, UiLayout::Full(), Color(0, 0, 0, 0));
    lock->raycastTarget = false;
    UiBuilder::CreateImage("Padlock", lock->gameObject(), At(at, "lockIcon"), colour, "lock")->raycastTarget =
        false;
    Label(lock->gameObject(), "LockCaption", At(at, "lockCaption"), "LOCKED", 56, colour);
    return lock;
}

}  // namespace

// These buttons hang directly on the start screen, which is a full screen without a panel.
void RaceMenus::BuildStartEntries(StartView& start) {
    const Menus menus;
    const engine::DataReader at = menus.Section("start");
    PopupButton("SkinsButton", start.gameObject(), At(at, "skinsButton"), "Skins", PopupViewState::Skins);
    PopupButton("SettingsButton", start.gameObject(), At(at, "settingsButton"), "Settings",
                PopupViewState::Settings);
}

// Uses Panel and not MenuPanel, so the pause popup keeps the panel colour it was created with.
void RaceMenus::BuildPauseEntry(PauseView& pause) {
    const Menus menus;
    PopupButton("SettingsButton", Panel(pause), At(menus.Section("pause"), "settingsButton"), "Settings",
                PopupViewState::Settings);
}

// Lays out the settings as two groups of rows, sound and access, with a footer button below.
// OptionPages places the rows, so the order of the calls here is the order in which the rows are
// handed to it.
void RaceMenus::BuildSettings(SettingsView& view) {
    const Menus menus;
    GameObject* panel = MenuPanel(view, menus);
    // The tabs name the pages; the popup's own title would only take their room.
    if (engine::Transform* title = panel->transform().Find("Title")) title->gameObject()->SetActive(false);
    // The colours are matched by position, not by name, and toggleOff is used twice. A change to
    // the order of the fields in the palette must be repeated here.
    OptionPages pages(panel, {menus.Colour("toggleOn"), menus.Colour("toggleOff"), menus.Colour("accent"),
                              menus.Colour("toggleOff"), menus.Colour("button"), Color::white,
                              menus.Colour("dark"), Color(1.0f, 1.0f, 1.0f, 0.12f)});
    // One entry per switch. The order of the entries decides the order of the rows, and the type
    // decides which volume row follows.
    const struct {
        const char* name;
        const char* caption;
        AudioType type;
    } switches[] = {{"MusicToggle", "Music", AudioType::Music},
                    {"SoundToggle", "Sound", AudioType::Sound},
                    {"VibrationToggle", "Vibration", AudioType::Vibration}};
    // The controller is looked up at each click rather than captured, so the handler holds no
    // pointer, and it stays silent when there is no AudioController.
    auto click = [] {
        if (AudioController* audio = AudioController::Instance()) audio->PlaySound(SoundType::UIClick, 1.0f);
    };
    // With the three entries this gives: music switch, music volume, column break, sound switch,
    // effects volume, vibration switch. The break must come before the sound switch is added,
    // otherwise the switch would be left behind in the first column.
    for (const auto& entry : switches) {
        // On a screen on its side the sound switch and its volume start the second column.
        if (entry.type == AudioType::Sound) pages.ColumnBreak(pages.sound());
        // Null going into SwitchRow and read again afterwards, when the row's text is handed to
        // the action as stateText.
        engine::Text* state = nullptr;
        engine::Button* button = pages.SwitchRow(pages.sound(), entry.name, entry.caption, state);
        // The action gets the image, both colours and the text of its row, so that it has all it
        // needs to show the state of its audio type without searching the row.
        auto* action = button->gameObject()->AddComponent<AudioAction>();
        action->toggleAudioType = entry.type;
        action->buttonImage = button->GetComponent<engine::Image>();
        action->enabledColor = menus.Colour("toggleOn");
        action->disabledColor = menus.Colour("toggleOff");
        action->stateText = state;
        // Each volume sits under its own switch.
        if (entry.type == AudioType::Music) pages.OptionRow(pages.sound(), PlayerOption::MusicVolume, click);
        if (entry.type == AudioType::Sound)
            pages.OptionRow(pages.sound(), PlayerOption::EffectsVolume, click);
    }
    for (PlayerOption option : {PlayerOption::InterfaceScale, PlayerOption::ColorVision,
                                PlayerOption::ReducedMotion, PlayerOption::TapToSteer})
        pages.OptionRow(pages.access(), option, click);
    // Comes after the last row of both groups and before the footer is filled.
    pages.Finish();
    // The settings popup is created without a close button, so this one, filling the whole footer,
    // is the way out that the menu itself offers.
    engine::Button* done =
        MenuButton("ContinueButton", pages.footer(), UiLayout::Full(), "Continue", menus.Colour("button"));
    done->focusPriority = 1;
    Bind(done, &view, [](SettingsView& v) { v.OnClickContinue(); });
}

// Builds the skin menu from top to bottom and hands nearly every widget to the view, which fills
// in names, counts and prices. Texts that start empty or as 0 or 1/1 are placeholders until then.
// The player's Character is passed through to the view and not touched here.
void RaceMenus::BuildSkins(SkinsView& view, Character* playerCharacter) {
    const Menus menus;
    const engine::DataReader at = menus.Section("skins");
    GameObject* panel = MenuPanel(view, menus);
    // Replaces the general popup layout with the one this menu has in its own section.
    engine::OrientationLayout::Lay(panel, At(at, "panel"));
    view.backgroundImage = panel->GetComponent<engine::Image>();
    view.normalBackground = "skins_background";
    view.specialBackground = "skins_background_iron";
    view.playerCharacter = playerCharacter;

    Bind(MenuButton("CloseButton", panel, At(at, "closeButton"), "X", menus.Colour("button")), &view,
         [](SkinsView& v) { v.CloseButtonClicked(); });
    engine::Image* pill =
        UiBuilder::CreateImage("Trophies", panel, At(at, "trophies"), menus.Colour("accent"), "trophy");
    // The count is a child of the pill and fills it, so moving the trophies box in the data moves
    // the number too.
    view.trophiesText = Label(pill->gameObject(), "Count", UiLayout::Full(), "0", 60, menus.Colour("dark"));
    Label(panel, "TrophiesCaption", At(at, "trophiesCaption"), "TROPHIES", 34);

    // Both stage colours are stored before the image is made, because the image takes its first
    // colour from the normal one.
    view.normalRisingSunColor = menus.Colour("stage");
    view.specialRisingSunColor = menus.Colour("ironStage");
    view.risingSunImage =
        UiBuilder::CreateImage("RisingSun", panel, At(at, "stage"), view.normalRisingSunColor);
    view.risingSunImage->raycastTarget = false;
    // The rider is a child of the stage image, so its preview box is measured within the stage and
    // moves with it.
    view.skinCharacter =
        CreatePreviewRider(view.risingSunImage->gameObject(), At(at, "preview"), menus.Section("preview"),
                           at.Float("previewFieldOfView", 1.0f, 120.0f));
    // Hidden from the start: nothing in this builder shows it again, so the view has to activate
    // it before a rider can be seen.
    view.skinCharacter->gameObject()->SetActive(false);
    // Both arrows use one method and differ in the sign of the step, -1 back and 1 forward. The
    // range of the index is the view's concern.
    Bind(MenuButton("PrevButton", panel, At(at, "prevButton"), "<", menus.Colour("button")), &view,
         [](SkinsView& v) { v.MoveIndex(-1); });
    Bind(MenuButton("NextButton", panel, At(at, "nextButton"), ">", menus.Colour("button")), &view,
         [](SkinsView& v) { v.MoveIndex(1); });
    view.skinNameText = Label(panel, "SkinName", At(at, "skinName"), "", 56);
    // Index and rider name lie on the stage, not on the panel, hence the dark text where the skin
    // name above is white.
    view.selectedIndexText = Label(view.risingSunImage->gameObject(), "SelectedIndex", At(at, "index"), "1/1",
                                   44, menus.Colour("dark"));
    view.riderNameText = Label(view.risingSunImage->gameObject(), "RiderName", At(at, "riderName"), "", 40,
                               menus.Colour("dark"));
    view.riderNameText->alignment = engine::TextAnchor::MiddleLeft;

    const std::vector<engine::DataReader> slots = at.Array("slots");
    // The loop below indexes the view's containers with the slot number from the data, so the two
    // counts must agree. Adding a tube means changing the data and the container array together.
    if (slots.size() != view.tubeTextureContainers.size()) at.Fail("slots", "expected three tube slots");
    for (size_t i = 0; i < slots.size(); ++i) {
        // The temporary string lives until the end of the whole statement, so its c_str is valid
        // during the call. The names run TubeSlot0, TubeSlot1 and so on.
        engine::Button* button = MenuButton(("TubeSlot" + std::to_string(i)).c_str(), panel,
                                            UiLayout::Read(slots[i]), "", menus.Colour("slot"));
        GameObject* slot = button->gameObject();
        // A reference, so that the assignments below land in the view and not in a copy.
        TubeTextureContainer& c = view.tubeTextureContainers[i];
        c.Button = button;
        c.RectTransform = slot->GetComponent<engine::RectTransform>();
        // The camera for the tubes has its own section, with its own field of view, apart from the
        // rider's preview.
        const engine::DataReader eye = at.Object("slotTubeView");
        c.TubeMaterial =
            MeshPicture("Tube", slot, At(at, "slotTube"), eye, eye.Float("fieldOfView", 1.0f, 120.0f));
        // A badge in the tube's corner: the tube itself stays in view.
        engine::Image* lock = UiBuilder::CreateImage("Lock", c.TubeMaterial->gameObject(), At(at, "slotLock"),
                                                     menus.Colour("lockBadge"), "lock");
        lock->raycastTarget = false;
        c.LockedContainer = lock->gameObject();
        c.PriceText = Label(slot, "Price", At(at, "slotPrice"), "", 40, menus.Colour("accent"));
        // Copied into the handler by value, so each button keeps its own number: the third slot,
        // with i at 2, calls SetTubeIndex(2) however far the loop has run since.
        const int index = static_cast<int>(i);
        Bind(button, &view, [index](SkinsView& v) { v.SetTubeIndex(index); });
    }

    view.ironTubeText = Label(panel, "IronTubeText", At(at, "ironTubeText"),
                              "Heavy and fast: rivals bounce off.\nFree once a day.", 44);
    // The availability note belongs to the iron-tube entry: it sits inside the description's box, under
    // its words, and shows and hides with it.
    view.ironTubeText->alignment = engine::TextAnchor::UpperCenter;
    GameObject* ironTubeEntry = view.ironTubeText->gameObject();
    view.watchAndTryTextContainer = Label(ironTubeEntry, "FreeToday", At(at, "ironTubeNote"),
                                          "Ready to ride today!", 48, menus.Colour("accent"))
                                        ->gameObject();
    // Takes the same ironTubeNote box as the note before it. The two are alternatives, since shown
    // together they would be drawn over each other.
    view.watchAndTryTimerText = Label(ironTubeEntry, "Timer", At(at, "ironTubeNote"), "00:00:00", 52);

    // Created with an empty caption because the words go in a separate Label the view can reach
    // through selectButtonText. This button and the iron tube button use the same selectButton
    // box, so whichever code shows one has to hide the other.
    view.selectButton =
        MenuButton("SelectButton", panel, At(at, "selectButton"), "", menus.Colour("toggleOn"));
    view.selectButtonText = Label(view.selectButton->gameObject(), "Label", UiLayout::Full(), "Select", 64);
    view.selectButtonLockImage = Lock(view.selectButton->gameObject(), at, menus.Colour("lock"));
    Bind(view.selectButton, &view, [](SkinsView& v) { v.SelectSkin(); });
    // The iron tube has its own control on its own entry; the select button never takes it.
    view.watchAndTryButton = MenuButton("WatchAndTryButton", panel, At(at, "selectButton"),
                                        "Ride the iron tube", menus.Colour("accent"));
    Bind(view.watchAndTryButton, &view, [](SkinsView& v) { v.SelectIronTube(); });

    // The price in the caption comes from SkinsView::skinCost, so changing that constant changes
    // the words with it. The spaces around the number are part of the caption.
    view.unlockButton = MenuButton("UnlockButton", panel, At(at, "unlockButton"),
                                   "Random skin  " + std::to_string(SkinsView::skinCost) + " trophies",
                                   menus.Colour("accent"));
    view.unlockButtonPulsingAnimator = view.unlockButton->gameObject()->AddComponent<PulsingButtonAnimator>();
    Bind(view.unlockButton, &view, [](SkinsView& v) { v.UnlockRandomSkin(); });
}

// Offers the points for a new skin in two sizes, with a button to leave. The amounts in both
// captions are taken from the constants of SkinUnlockView, so the words follow when those change.
void RaceMenus::BuildSkinUnlock(SkinUnlockView& view) {
    const Menus menus;
    const engine::DataReader at = menus.Section("skinUnlock");
    GameObject* panel = MenuPanel(view, menus);
    engine::OrientationLayout::Lay(panel, At(at, "panel"));
    Label(panel, "Message", At(at, "message"), "A new skin is yours! Take a bonus:", 52);
    view.skinCharacter = CreatePreviewRider(panel, At(at, "preview"), menus.Section("preview"),
                                            at.Float("previewFieldOfView", 1.0f, 120.0f));
    view.skinNameText = Label(panel, "SkinName", At(at, "skinName"), "", 60, menus.Colour("accent"));
    view.equipButton = MenuButton("EquipButton", panel, At(at, "equipButton"),
                                  "Collect " + std::to_string(SkinUnlockView::equipPoints) + " points",
                                  menus.Colour("toggleOn"));
    Bind(view.equipButton, &view, [](SkinUnlockView& v) { v.EquipButtonPressed(); });
    // Bound straight away and not stored: the view gets no pointer to this button, unlike the
    // equip and close buttons.
    Bind(MenuButton("EquipButtonx5", panel, At(at, "equipx5Button"),
                    "Watch video: " + std::to_string(SkinUnlockView::equipPointsx5) + " points",
                    menus.Colour("accent")),
         &view, [](SkinUnlockView& v) { v.EquipButtonPressedx5(); });
    view.closeButton =
        MenuButton("CloseButton", panel, At(at, "closeButton"), "Later", menus.Colour("button"));
    Bind(view.closeButton, &view, [](SkinUnlockView& v) { v.CloseButtonPressed(); });
    // An object with no image and no button, there just to carry a GameStateAction set to Start.
    // The view receives it as closeAction and so can ask for the change of state from its own
    // code.
    GameObject* nextRace = GameObject::Create("NextRace", panel);
    auto* action = nextRace->AddComponent<GameStateAction>();
    action->gameState = GameState::Start;
    view.closeAction = action;
}

// Has no close button of its own, because this popup is created closable and CreatePopup has
// already put one on the panel.
void RaceMenus::BuildIronTube(IronTubeView& view) {
    const Menus menus;
    const engine::DataReader at = menus.Section("ironTube");
    GameObject* panel = MenuPanel(view, menus);
    engine::OrientationLayout::Lay(panel, At(at, "panel"));
    Label(panel, "Message", At(at, "message"), "Heavy, fast, unstoppable.", 52);
    view.skinCharacter = CreatePreviewRider(panel, At(at, "preview"), menus.Section("preview"),
                                            at.Float("previewFieldOfView", 1.0f, 120.0f));
    view.riderNameText = Label(panel, "RiderName", At(at, "riderName"), "", 44, menus.Colour("accent"));
    view.watchAndTryButton =
        MenuButton("WatchAndTryButton", panel, At(at, "watchButton"), "Watch & try", menus.Colour("accent"));
    Bind(view.watchAndTryButton, &view, [](IronTubeView& v) { v.WatchAndTry(); });
}

// The RateUs component sits on the popup's own object and reads its settings from a separate file,
// RateUs.json. They are read before the view is given the pointer, so the view does not get a
// RateUs without settings.
void RaceMenus::BuildRateUs(RateUsView& view) {
    const Menus menus;
    const engine::DataReader at = menus.Section("rateUs");
    GameObject* panel = MenuPanel(view, menus);
    auto* rateUs = view.gameObject()->AddComponent<RateUs>();
    rateUs->ReadSettings(engine::DataReader::Open("RateUs.json"));
    view.rateUs = rateUs;
    Label(panel, "Message", At(at, "message"), "Enjoying the ride?", 60);
    // One text with five star characters: decoration, with no click bound to it.
    Label(panel, "Stars", At(at, "stars"), "\u2605 \u2605 \u2605 \u2605 \u2605", 96, menus.Colour("accent"));
    Bind(MenuButton("RateButton", panel, At(at, "rateButton"), "Rate now", menus.Colour("accent")), &view,
         [](RateUsView& v) { v.RateNow(); });
    Bind(MenuButton("LaterButton", panel, At(at, "laterButton"), "Later", menus.Colour("button")), &view,
         [](RateUsView& v) { v.ShowRateUsLater(); });
    Bind(MenuButton("NeverButton", panel, At(at, "neverButton"), "No, thanks", menus.Colour("toggleOff")),
         &view, [](RateUsView& v) { v.NeverShowRateUs(); });
}

namespace {

// Rows fill the group column by column, top to bottom: two columns upright, three on a screen on its side.
UiLayout DebugRowPlace(int index, float rowHeight, int columns, int rows) {
    // Whole division picks the column and the remainder the row, so rows must be at least 1. With
    // 4 rows, index 5 lands in column 1, row 1, counted from 0.
    const int column = index / rows, row = index % rows;
    const float share = 1.0f / static_cast<float>(columns);
    UiLayout layout;
    // Both anchors lie on the group's top edge and span one column, so with two columns, column 1
    // reaches from 0.5 to 1. Heights are then measured downwards from the top.
    layout.anchorMin = engine::Vector2(column * share, 1.0f);
    layout.anchorMax = engine::Vector2((column + 1) * share, 1.0f);
    // The half puts the position at the middle of the row: with a height of 50, row 1 is centred
    // 75 below the top.
    layout.position = engine::Vector2(0.0f, -rowHeight * (row + 0.5f));
    // The negative width is taken off the column's width, leaving 8 units between columns, and the
    // row is 4 lower than its share, leaving a gap between rows.
    layout.size = engine::Vector2(-8.0f, rowHeight - 4.0f);
    return layout;
}

// Makes one row for the debug settings with a place for each orientation. The row counts are
// rounded up so that the last items still fit: 7 settings give 4 rows in two columns and 3 rows in
// three. Index 5 then stands at column 1, row 1 upright and at column 1, row 2 on its side. The
// count must be that of the whole list, not of the rows made so far.
DebugSwitch* CreateDebugRow(GameObject* group, int index, float rowHeight, int count) {
    UiLayout layout = DebugRowPlace(index, rowHeight, 2, (count + 1) / 2);
    layout.landscape = std::make_shared<UiLayout>(DebugRowPlace(index, rowHeight, 3, (count + 2) / 3));
    GameObject* object = UiBuilder::CreateImage("DebugSwitch" + std::to_string(index), group, layout,
                                                Color(0.0f, 0.0f, 0.0f, 0.25f))
                             ->gameObject();
    auto* row_ = object->AddComponent<DebugSwitch>();
    // Square buttons a little lower than the row. With a row height of 50 the side is 44, and the
    // centres lie 70.4 and 24.2 left of the right edge, which leaves 2.2 between the two buttons.
    const float button = rowHeight - 6.0f;
    row_->decreaseButton = UiBuilder::CreateButton(
        "Decrease", object,
        UiLayout::At(engine::Vector2(1.0f, 0.5f), engine::Vector2(-button * 1.6f, 0.0f),
                     engine::Vector2(button, button)),
        "-");
    row_->increaseButton = UiBuilder::CreateButton(
        "Increase", object,
        UiLayout::At(engine::Vector2(1.0f, 0.5f), engine::Vector2(-button * 0.55f, 0.0f),
                     engine::Vector2(button, button)),
        "+");
    UiLayout text = UiLayout::Full();
    // The text gives up 2.4 button widths on the right. Moving its centre left by half of that
    // would put it flush with the left edge, and the added 6 is the margin there. With a side of
    // 44 it ends 99.6 from the right edge, clear of the minus button, which begins at 92.4.
    text.size = engine::Vector2(-button * 2.4f, 0.0f);
    text.position = engine::Vector2(-button * 1.2f + 6.0f, 0.0f);
    row_->selectionText = Label(object, "Selection", text, "", static_cast<int>(rowHeight * 0.6f));
    row_->selectionText->alignment = engine::TextAnchor::MiddleLeft;
    return row_;
}

}  // namespace

// Looks its popup up in the popup table, so it must run after RaceScreens::Build has filled that
// table. Without a debug entry it returns early and leaves the controller as it was.
void RaceMenus::BuildDebug(DebugController& debug, const ViewController& views) {
    ViewBehaviour* popup = nullptr;
    for (const PopupViewReference& ref : views.popupViewReferences)
        if (ref.ViewState == PopupViewState::Debug) popup = ref.View;
    if (!popup) return;
    const Menus menus;
    const engine::DataReader at = menus.Section("debug");
    GameObject* panel = MenuPanel(*popup, menus);
    engine::OrientationLayout::Lay(panel, At(at, "panel"));
    // Its rows are too many for a canvas made small by a large interface size: on such a canvas the panel
    // stands on its lower edge above the banner and shrinks towards it, the tools drawn as at the usual size.
    panel->AddComponent<engine::ShrinkToFit>();
    debug.debugSwitchGroup = UiBuilder::CreateRect("DebugSwitchGroup", panel, At(at, "rows"))->gameObject();
    const float rowHeight = at.Float("rowHeight", 1.0f, 2000.0f);
    const int count = static_cast<int>(DebugController::SettingRows().size());
    // Stored in the controller and called after this function has returned, so the height and the
    // count are captured by value. The file's readers are not needed by then.
    debug.debugSwitchTemplate = [rowHeight, count](GameObject* group, int index) {
        return CreateDebugRow(group, index, rowHeight, count);
    };

    const std::vector<engine::DataReader> places = at.Array("actions");
    // Places and actions are paired by position, the first place going to Reset, so reordering
    // either list moves the captions on the screen. The calls are std::function because each
    // lambda has a type of its own and a table needs a single one.
    const struct {
        const char* caption;
        std::function<void(DebugAction&)> call;
    } actions[] = {{"Reset", [](DebugAction& a) { a.ResetGameSettings(); }},
                   {"Reload", [](DebugAction& a) { a.ReloadScene(); }},
                   {"Reset+Reload", [](DebugAction& a) { a.ResetGameSettingsAndReload(); }},
                   {"Next track", [](DebugAction& a) { a.SwitchTrackAndReload(); }},
                   {"+1000 points", [](DebugAction& a) { a.DebugAddPoints(1000); }},
                   {"+100 trophies", [](DebugAction& a) { a.DebugAddTrophies(); }}};
    // Guards the loop below, which runs over the places but also indexes the actions.
    if (places.size() != std::size(actions))
        at.Fail("actions", "expected a place for each of the six actions");
    for (size_t i = 0; i < places.size(); ++i) {
        engine::Button* button = MenuButton("DebugAction", panel, UiLayout::Read(places[i]),
                                            actions[i].caption, menus.Colour("button"));
        // Every button carries its own DebugAction, and its handler refers to that one.
        auto* action = button->gameObject()->AddComponent<DebugAction>();
        Bind(button, action, actions[i].call);
    }

    // The overlay sits over everything but takes no taps.
    GameObject* canvas = popup->gameObject()->transform().parent()->gameObject();
    // Parented to the canvas and not to the popup, so closing the debug popup does not hide it.
    GameObject* overlay = UiBuilder::CreateRect("DebugOverlayView", canvas, UiLayout::Full())->gameObject();
    auto* group = overlay->AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;
    group->interactable = false;
    auto* view = overlay->AddComponent<DebugOverlayView>();
    view->textFPS = Label(overlay, "FPS", At(at, "fps"), "", 36, menus.Colour("accent"));
    auto* timer = overlay->AddComponent<DebugTimer>();
    timer->timerTxt = Label(overlay, "Timer", At(at, "timer"), "00:00", 40, menus.Colour("accent"));
    timer->clearBtn = UiBuilder::CreateButton("Clear", overlay, At(at, "timerClear"), "C");
    // The controller gets the overlay through its view. The object is switched off last, once its
    // texts and timer are in place.
    debug.debugOverlayView = view;
    overlay->SetActive(false);
}
