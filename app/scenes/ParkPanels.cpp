/*
 * Builds the park scene's buttons, pop-ups and tap effects in code and wires them to the
 * components that run them. BuildParkPanels reads the shared look into one Style and hands it to
 * the builders, which create the objects and store pointers to them in the components' fields.
 * Pop-ups start from MakePopup, which returns a holder that stays active and a hidden background
 * with the panel on it. The bottom panel has to be built before the castle menu, which hangs its
 * plus sign and hint on the castle button. Prefab factories keep their own copy of the Style,
 * since the first one lives only until BuildParkPanels returns.
 */
#include <string>

#include "app/scenes/OptionPages.h"
#include "app/scenes/SceneCatalog.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/fx/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshImage.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShrinkToFit.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/SaveController.h"
#include "park/screens/CoinSplashEffect.h"
#include "park/screens/ExitMenu.h"
#include "park/screens/LocationsMenu.h"
#include "park/screens/LocationsMenuElement.h"
#include "park/screens/OrnamentMenuElement.h"
#include "park/screens/OrnamentsMenu.h"
#include "park/screens/Rate.h"
#include "park/screens/SettingsMenu.h"
#include "park/screens/TopBar.h"
#include "park/screens/UpgradeButtons.h"
#include "park/screens/UpgradeMenu.h"
#include "park/sim/BoostButtons.h"
#include "park/sim/CustomersBusBooster.h"
#include "park/sim/Drone.h"
#include "park/sim/GameManager.h"
#include "park/sim/LevelUp.h"
#include "park/sim/NewSlide.h"
#include "park/sim/ParkLayout.h"
#include "park/sim/ParkMeshes.h"
#include "park/sim/PassiveIncome.h"
#include "park/sim/ProfitBooster.h"
#include "park/sim/RoundBoosterManager.h"
#include "park/sim/RoundBoosterTimer.h"
#include "park/sim/ScreenTap.h"
#include "park/sim/ShiningStars.h"
#include "park/sim/SpeedBooster.h"
#include "services/AudioManager.h"
#include "services/CueColor.h"
#include "services/NativeAds.h"

using engine::Button;
using engine::Color;
using engine::DataReader;
using engine::GameObject;
using engine::Text;
using engine::UiBuilder;
using engine::UiLayout;
using engine::Vector2;

namespace {

// The look shared by every park panel, read once from data/ui/ParkPanels.json.
class Style {
  public:
    // The two readers are set up in the order they are declared at the end of the class, so file_
    // is open before colors_ asks it for its object. Swapping those declarations would make
    // colors_ read from a reader not yet built. The clips are looked up once here and then shared
    // by the menus.
    Style() : file_(DataReader::Open("ui/ParkPanels.json")), colors_(file_.Object("colors")) {
        const DataReader sounds = file_.Object("sounds");
        open = engine::AudioClipLibrary::Get(sounds.String("open"));
        close = engine::AudioClipLibrary::Get(sounds.String("close"));
        click = engine::AudioClipLibrary::Get(sounds.String("click"));
        reward = engine::AudioClipLibrary::Get(sounds.String("reward"));
    }

    const DataReader& file() const { return file_; }
    // Lets a style be called like a function: style("accent") looks the key up in the "colors"
    // object of the data file.
    Color operator()(const std::string& key) const { return colors_.ColorValue(key); }
    // Reads the entry anew on each call and returns it by value, so a caller may change its copy,
    // as the booster pills do, without moving other elements that use the same key.
    UiLayout Layout(const std::string& key) const {
        return UiLayout::Read(file_.Object("layouts").Object(key));
    }
    // Turned with the window when its layout entry says how.
    template <class T>
    T* Oriented(T* element, const std::string& key) const {
        // Callers pass the key that also gave the element its first layout, so both readings come
        // from one entry. The element comes back with its own type, which lets a call be wrapped
        // round a Create call and still be stored as a Button or Image.
        engine::OrientationLayout::Follow(element->gameObject(), file_.Object("layouts").Object(key));
        return element;
    }

    // Text made here takes no taps, so a label lying on a button does not stand between the finger
    // and that button. Returning the label lets callers set its alignment or colour in the same
    // statement.
    Text* Label(const std::string& name, GameObject* parent, const UiLayout& layout, const std::string& text,
                int fontSize, const std::string& color = "text") const {
        Text* label = UiBuilder::CreateText(name, parent, layout, text, fontSize);
        label->color = (*this)(color);
        label->raycastTarget = false;
        return label;
    }

    Button* MakeButton(const std::string& name, GameObject* parent, const UiLayout& layout,
                       const std::string& caption, const std::string& color = "button",
                       int fontSize = 56) const {
        // The button is created without a caption of its own and gets a "Label" child instead, so
        // its text follows the shared look. An empty caption still makes that child: the buy
        // buttons pass "" and later fetch the same Text to serve as their price.
        Button* button = UiBuilder::CreateButton(name, parent, layout, "");
        button->GetComponent<engine::Image>()->color = (*this)(color);
        Label("Label", button->gameObject(), UiLayout::Full(), caption, fontSize);
        return button;
    }

    // The badge that says a video pays for this button.
    GameObject* AdBadge(GameObject* button) const {
        // Hangs on the button's top right corner and ignores taps, so touching the badge still
        // presses the button. It is returned hidden: the caller either switches it on at once or
        // hands it to a component that decides when a video is on offer.
        engine::Image* badge = UiBuilder::CreateImage(
            "AdBadge", button, UiLayout::At({1.0f, 1.0f}, {-20.0f, -10.0f}, {96, 56}), (*this)("ad"));
        badge->raycastTarget = false;
        CueColor::Mark(badge, Cue::AdBadge);
        Label("Label", badge->gameObject(), UiLayout::Full(), "AD", 38);
        badge->gameObject()->SetActive(false);
        return badge->gameObject();
    }

    // A price the park can pay or not: its colour follows, and a lock shows while it cannot be paid.
    void PriceCues(engine::Graphic* back, Text* price, GameObject* button) const {
        // The colour the back has at this moment is stored as the usual one for the closed state,
        // so the back must be coloured before this call. Mark can return null, and then there is
        // no cue to set up.
        if (CueColor* cue = CueColor::Mark(back, Cue::PriceOpen)) {
            cue->otherCue = Cue::PriceClosed;
            cue->otherUsual = back->color;
        }
        CueColor::Mark(price, Cue::PriceText);
        // The mark is a child of the button and starts hidden. It is not handed back to the
        // caller, so code that shows it has to find it under the button, which makes the name
        // "LockMark" part of the arrangement.
        engine::Image* lock =
            UiBuilder::CreateImage("LockMark", button, UiLayout::At({0.0f, 1.0f}, {24.0f, -12.0f}, {56, 56}),
                                   (*this)("darkText"), "lock");
        lock->raycastTarget = false;
        lock->gameObject()->SetActive(false);
    }

    // A modal pop-up: a dimmed screen that closes it when tapped, and the panel on it. The holder stays
    // active so that its component listens while the pop-up is hidden; `shown` is what opens and closes.
    struct Popup {
        // `shown` is the object of `background`, and `panel` is its child, so switching `shown`
        // off hides the dimming, the panel and the cross together. The fields are filled by
        // position at the end of MakePopup, so their order here must match that return.
        GameObject* holder;
        GameObject* shown;
        Button* background;
        GameObject* panel;
        Button* cross;
    };
    // `layout` is a key in the data file and serves both for the panel's first place and for its
    // turning with the window. Title and cross come from entries shared by the pop-ups. A caller
    // that wants an answer instead of a dismissal hides the cross and makes the background not
    // interactable.
    Popup MakePopup(const std::string& name, GameObject* parent, const std::string& layout,
                    const std::string& title) const {
        GameObject* holder = UiBuilder::CreateRect(name, parent, UiLayout::Full())->gameObject();
        Button* background = UiBuilder::CreateButton("Background", holder, UiLayout::Full(), "");
        background->GetComponent<engine::Image>()->color = (*this)("dim");
        GameObject* panel = Oriented(UiBuilder::CreateImage("Panel", background->gameObject(), Layout(layout),
                                                            (*this)("popupPanel")),
                                     layout)
                                ->gameObject();
        // Laid out for the reference canvas: a large interface size shrinks it back to what the window holds.
        panel->AddComponent<engine::ShrinkToFit>();
        Label("Title", panel, Layout("title"), title, 88);
        Button* cross = MakeButton("Close", panel, Layout("closeCross"), "X", "close", 64);
        cross->cancel = true;  // the back key closes the pop-up as the cross does
        // Hidden only now that the panel and cross hang on it. The holder is left active, so a
        // component added to it by the caller can run before the pop-up is first opened.
        background->gameObject()->SetActive(false);
        return {holder, background->gameObject(), background, panel, cross};
    }

    engine::AudioClipPtr open, close, click, reward;

  private:
    // Must stay ahead of colors_, which is initialised from it.
    DataReader file_;
    DataReader colors_;
};

// Shorthand for a box of fixed size: x and y are the offset from the anchor point, so with an
// anchor of {0.5, 1} a y of -260 lies 260 below the top edge of the parent.
UiLayout Place(Vector2 anchor, float x, float y, float width, float height) {
    return UiLayout::At(anchor, {x, y}, {width, height});
}

// An upgrade button of the bottom panel: level text first, price second, as the panel reads them.
Button* UpgradeButton(const Style& style, GameObject* parent, const std::string& name,
                      const std::string& title, const std::string& layout, GameObject*& adBadge) {
    // The order in which the labels are created is part of the result: level, then price, then
    // name. A new Text put ahead of them would shift what the panel takes for the level or the
    // price. The badge goes out through the reference parameter, as the function already returns
    // the button.
    Button* button = style.Oriented(UiBuilder::CreateButton(name, parent, style.Layout(layout), ""), layout);
    button->GetComponent<engine::Image>()->color = style("card");
    GameObject* object = button->gameObject();
    // Laid out within the card, whatever its shape: a column on the phone, a row on a small landscape canvas.
    style.Oriented(style.Label("LevelText", object, style.Layout("cardLevel"), "Level 1", 42), "cardLevel");
    engine::Image* priceBack = style.Oriented(
        UiBuilder::CreateImage("PriceBack", object, style.Layout("cardPrice"), style("button")), "cardPrice");
    priceBack->raycastTarget = false;
    // The image received its "button" colour when it was created, so PriceCues stores the right
    // usual colour. The lock mark goes on the whole card, not on the small price field.
    style.PriceCues(priceBack, style.Label("PriceText", priceBack->gameObject(), UiLayout::Full(), "0", 52),
                    object);
    style.Oriented(style.Label("Name", object, style.Layout("cardName"), title, 54, "accent"), "cardName");
    adBadge = style.AdBadge(object);
    return button;
}

// Fills the fields of `panel` as it goes and creates the castle button that BuildCastleMenu needs
// later. The cards and small buttons are children of the bottom panel's image, so they move with
// it when the layout changes.
void BuildBottomPanel(const Style& style, GameObject* hud, GameObject* popups, UpgradeButtons& panel) {
    GameObject* back =
        style
            .Oriented(UiBuilder::CreateImage("BottomPanel", hud, style.Layout("bottomPanel"), style("panel")),
                      "bottomPanel")
            ->gameObject();
    panel.upgradeSpeedBtn =
        UpgradeButton(style, back, "SpeedButton", "Speed", "speedCard", panel.speedAdObject);
    panel.upgradeTicketBtn =
        UpgradeButton(style, back, "TicketButton", "Ticket", "ticketCard", panel.ticketAdObject);
    panel.upgradeSlidesBtn =
        UpgradeButton(style, back, "SlidesButton", "Slides", "slidesCard", panel.sliderAdObject);

    // `layout` is given to both Layout and Oriented, so a small button needs one entry in the data
    // file. The lambda captures by reference and is used only inside this function, while `style`
    // and `back` are still alive.
    auto small = [&](const char* name, const char* caption, const char* layout, const char* color) {
        return style.Oriented(style.MakeButton(name, back, style.Layout(layout), caption, color, 48), layout);
    };
    panel.castleBtn = small("CastleButton", "Castle", "castleButton", "accent");
    panel.ornamentBtn = small("OrnamentButton", "Decor", "ornamentButton", "accent");
    panel.locationsBtn = small("LocationsButton", "Parks", "locationsButton", "accent");
    panel.slideAquaBtn = small("RaceButton", "", "raceButton", "ad");
    // The upper part says what it is, the lower part which challenge: shared in proportion, whatever its
    // height.
    UiLayout upper = UiLayout::Full(), lower = UiLayout::Full();
    // One value sets both edges, so the two labels meet without overlap: on a button 200 high the
    // lower label gets 90 and the upper one 110. The negative sizes that follow trim each label a
    // little inside its share.
    upper.anchorMin.y = lower.anchorMax.y = 0.45f;
    upper.position = {0.0f, -6.0f};
    upper.size = {-20.0f, -16.0f};
    lower.position = {0.0f, 8.0f};
    lower.size = {-20.0f, -12.0f};
    style.Label("Race", panel.slideAquaBtn->gameObject(), upper, "Race", 48);
    panel.slideAquaLevel =
        style.Label("Challenge", panel.slideAquaBtn->gameObject(), lower, "Challenge 1", 32);
    // Runs over the texts the button has now. The plus sign and the hint that BuildCastleMenu adds
    // under the same button come later and so keep their own label colour; recolouring after that
    // point would darken them too.
    for (auto* label : panel.castleBtn->gameObject()->GetComponentsInChildren<Text>(true))
        label->color = style("darkText");
    // Where the caption fills its button, it leaves the corner to the castle's plus sign.
    engine::OrientationLayout::Lay(
        panel.castleBtn->gameObject()->GetComponentInChildren<Text>(true)->gameObject(),
        style.Layout("castleLabel"));
    for (auto* label : panel.ornamentBtn->gameObject()->GetComponentsInChildren<Text>(true))
        label->color = style("darkText");
    for (auto* label : panel.locationsBtn->gameObject()->GetComponentsInChildren<Text>(true))
        label->color = style("darkText");
    // A function rather than a number, so each call asks SaveController for the current level
    // instead of keeping the one from the time the panel was built.
    panel.totalTrackLevel = [] { return SaveController::GetTotalTrackLevel(); };

    // The factory holds the style by value. It may be called for a new copy long after
    // BuildParkPanels has returned and its local Style is gone, and a reference would then point
    // at nothing.
    panel.levelUpText = engine::CreatePrefab(
        "LevelUpText",
        [style](GameObject* parent) {
            return style
                .Label("LevelUpText", parent, Place({0.5f, 0.5f}, 0, 60, 300, 80), "+1", 64, "accent")
                ->gameObject();
        },
        popups);
}

// Needs panel.castleBtn, so BuildBottomPanel must have run on the same panel. Besides the menu it
// fills one field of that panel, the button of the castle hint.
void BuildCastleMenu(const Style& style, GameObject* popups, UpgradeButtons& panel) {
    Style::Popup popup = style.MakePopup("CastleMenu", popups, "popup", "Castle");
    auto* menu = popup.holder->AddComponent<UpgradeMenu>();
    menu->menuPanel = popup.shown;
    menu->closeBtn = popup.cross;
    menu->backPanelBtn = popup.background;
    menu->openPanelSfx = style.open;
    menu->buttonClickSfx = style.click;
    // Read once for the three rows, with 1 and 4000 given as its limits. A row height of 200 puts
    // the cards at -262, -462 and -662 below the panel's top, each 170 high, which leaves 30
    // between them.
    const float height = style.file().Float("castleRowHeight", 1.0f, 4000.0f);
    // Holds the addresses of the menu's own fields, so the loop below can write each new button,
    // text and badge straight into the menu. A further upgrade then needs one more line in the
    // table and fields to point at, with no new layout code.
    struct Entry {
        const char* name;
        const char* title;
        Button** button;
        Text** level;
        Text** price;
        GameObject** badge;
    };
    const Entry entries[] = {
        {"Lobby", "Lobby size", &menu->uLobbyCapacityBtn, &menu->lobbyLevel, &menu->lobbyPrice,
         &menu->uLobbyCapacityAdObj},
        {"Queue", "Line length", &menu->uQueueCapacityBtn, &menu->queueLevel, &menu->queuePrice,
         &menu->uQueueCapacityAdObj},
        {"Frequency", "Visitors", &menu->uQueueFrequencyBtn, &menu->frequencyLevel, &menu->frequencyPrice,
         &menu->uQueueFrequencyAdObj},
    };
    int k = 0;
    for (const Entry& entry : entries) {
        // k++ stands in the position, its only use, so it advances exactly once for each card.
        // Using k again inside the loop would see the next row's number.
        GameObject* card = UiBuilder::CreateImage(
                               entry.name, popup.panel,
                               Place({0.5f, 1.0f}, 0, -262 - height * k++, 840, height - 30), style("card"))
                               ->gameObject();
        style.Label("Name", card, Place({0.0f, 0.5f}, 200, 30, 360, 70), entry.title, 56)->alignment =
            engine::TextAnchor::MiddleLeft;
        *entry.level =
            style.Label("Level", card, Place({0.0f, 0.5f}, 200, -40, 360, 60), "1/10", 46, "accent");
        (*entry.level)->alignment = engine::TextAnchor::MiddleLeft;
        // The caption is empty because the button's label becomes the price. That label is fetched
        // before AdBadge adds its own "AD" text to the button, so the search cannot return the
        // badge's text.
        Button* buy = style.MakeButton("Buy", card, Place({1.0f, 0.5f}, -170, 0, 300, 130), "", "button");
        *entry.price = buy->gameObject()->GetComponentInChildren<Text>(true);
        // MakeButton has already coloured the image, which PriceCues relies on when it stores the
        // usual colour.
        style.PriceCues(buy->GetComponent<engine::Image>(), *entry.price, buy->gameObject());
        *entry.button = buy;
        *entry.badge = style.AdBadge(buy->gameObject());
    }
    menu->castleText = engine::CreatePrefab(
        "CastleText",
        [style](GameObject* parent) {
            return style.Label("CastleText", parent, Place({0.5f, 0.5f}, 0, 0, 260, 80), "+1", 60, "accent")
                ->gameObject();
        },
        popups);
    // The plus sign on the castle button and the one-time hint beside it.
    GameObject* castle = panel.castleBtn->gameObject();
    // A child of the castle button, so it moves and hides with it. It takes no taps, so a touch on
    // the plus still opens what the castle button opens.
    engine::Image* plus = style.Oriented(
        UiBuilder::CreateImage("Plus", castle, style.Layout("castlePlus"), style("button")), "castlePlus");
    plus->raycastTarget = false;
    style.Label("Label", plus->gameObject(), UiLayout::Full(), "+", 50);
    menu->castlePlus = plus->gameObject();
    // It rests until the menu's "Start" while a castle upgrade can be bought, then wiggles.
    auto* wiggle = plus->gameObject()->AddComponent<engine::Animator>();
    // This state has no pose function, so nothing in it touches the scale.
    wiggle->states.push_back({"Idle", 1.0f, true, nullptr, {}});
    // The scale follows one full sine wave: k = 0.25 gives 1.18 and k = 0.75 gives 0.82. At k = 0
    // and k = 1 it is 1, so the repeating motion joins up without a jump.
    wiggle->states.push_back({"Wiggle",
                              0.8f,
                              true,
                              [](engine::Transform& t, float k) {
                                  t.localScale =
                                      engine::Vector3::one *
                                      (1.0f + 0.18f * engine::Mathf::Sin(k * 2.0f * engine::Mathf::PI));
                              },
                              {}});
    // Declared as a transition from any state, so "Start" leads to "Wiggle" whichever state the
    // animator is in. The names here must match the state above and the trigger the menu sets.
    wiggle->anyStateTransitions.push_back({"Wiggle", "Start", "", 0, false});
    menu->castlePlusAnimator = wiggle;
    // Over the park just above the panel, between the side buttons; in landscape, left of the panel.
    Button* hint = style.Oriented(style.MakeButton("CastleHint", castle, style.Layout("castleHint"),
                                                   "Upgrade the castle!", "button", 40),
                                  "castleHint");
    // Starts hidden. The same hint is stored twice: the menu gets the object, to show or hide it,
    // and the bottom panel gets the button, to react to a tap.
    hint->gameObject()->SetActive(false);
    menu->castleUpgradeNotification = hint->gameObject();
    panel.upgradeCastleNotificationBtn = hint;
}

// Builds the frame, the list area and the coin row, but no rows of the list: the menu receives a
// template and creates entries from it.
void BuildOrnamentsMenu(const Style& style, GameObject* popups) {
    Style::Popup popup = style.MakePopup("OrnamentsMenu", popups, "tallPopup", "Decorations");
    auto* menu = popup.holder->AddComponent<OrnamentsMenu>();
    menu->menuPanel = popup.shown;
    menu->closeBtn = popup.cross;
    menu->backPanelBtn = popup.background;
    menu->openPanelSfx = style.open;
    menu->buttonClickSfx = style.click;
    menu->menuScroll =
        style.Oriented(UiBuilder::CreateRect("List", popup.panel, style.Layout("list")), "list")
            ->gameObject();
    // The menu and the template work from this one height, so the spacing of the rows and the size
    // of the cards stay in step.
    menu->entryHeight = style.file().Float("ornamentRowHeight", 1.0f, 4000.0f);
    GameObject* coins = UiBuilder::CreateRect("Coins", popup.panel, style.Layout("popupCoins"))->gameObject();
    UiBuilder::CreateImage("Coin", coins, Place({0.0f, 0.5f}, 40, 0, 70, 70), engine::Color::white, "coin")
        ->raycastTarget = false;
    menu->coinsTxt = style.Label("Amount", coins, Place({0.0f, 0.5f}, 195, 0, 230, 70), "0", 52);
    menu->coinsTxt->alignment = engine::TextAnchor::MiddleLeft;
    menu->coinsRow = coins;
    // Copied to a local so that the factory captures a plain number instead of the menu pointer.
    const float height = menu->entryHeight;
    menu->entryTemplate = engine::CreatePrefab(
        "OrnamentEntry",
        [style, height](GameObject* parent) {
            // Each card is 16 lower than its row, which leaves that much space between neighbours.
            // Its own offset is 0, as the place in the list is not known here.
            GameObject* card =
                UiBuilder::CreateImage("OrnamentEntry", parent, Place({0.5f, 1.0f}, 0, 0, 900, height - 16),
                                       style("card"))
                    ->gameObject();
            auto* entry = card->AddComponent<OrnamentMenuElement>();
            entry->pipOn = style("pipOn");
            entry->pipOff = style("pipOff");
            // The ornament's own shape, turning on its tile; the tile greys where a level is locked.
            entry->inActiveIMG = UiBuilder::CreateImage(
                "InactiveIcon", card, Place({0.0f, 0.5f}, 80, 14, 100, 100), style("pipOff"));
            entry->inActiveIMG->raycastTarget = false;
            // Lies exactly over the grey tile made just before it, so switching this object on or
            // off changes which of the two is seen. That is why both the image and its object are
            // stored in the entry.
            entry->activeIMG =
                UiBuilder::CreateImage("Icon", card, Place({0.0f, 0.5f}, 80, 14, 100, 100), style("tile"));
            entry->activeIMG->raycastTarget = false;
            entry->activeImage = entry->activeIMG->gameObject();
            auto* preview =
                engine::UiBuilder::CreateRect("Preview", card, Place({0.0f, 0.5f}, 80, 14, 100, 100))
                    ->gameObject()
                    ->AddComponent<engine::MeshImage>();
            // The right-hand rotation acts first: the shape is turned 35 degrees about its own
            // vertical and then tipped by 20. Swapping the factors would tilt the turning axis as
            // well and show the ornament leaning sideways.
            preview->rotation =
                engine::Quaternion::Euler(-20.0f, 0.0f, 0.0f) * engine::Quaternion::Euler(0.0f, 35.0f, 0.0f);
            entry->preview = preview;
            // Left empty on purpose: the entry gets this parent and the two pip colours, so the
            // pips can follow the number of levels an ornament has.
            entry->levelParent =
                UiBuilder::CreateRect("Pips", card, Place({0.0f, 0.5f}, 80, -52, 108, 22))->gameObject();
            entry->nameTXT = style.Label("Name", card, Place({0.0f, 0.5f}, 405, 36, 490, 50), "", 42);
            entry->nameTXT->alignment = engine::TextAnchor::MiddleLeft;
            entry->descriptionTXT =
                style.Label("Description", card, Place({0.0f, 0.5f}, 405, -27, 490, 76), "", 32, "accent");
            entry->descriptionTXT->alignment = engine::TextAnchor::MiddleLeft;
            entry->button =
                style.MakeButton("Buy", card, Place({1.0f, 0.5f}, -112, 0, 190, 100), "", "button", 42);
            // Fetched while the caption is the text this function has put on the button. The lock
            // overlay and the ad badge below bring texts of their own, so this line has to stay
            // ahead of them.
            entry->priceTxt = entry->button->gameObject()->GetComponentInChildren<Text>(true);
            style.PriceCues(entry->button->GetComponent<engine::Image>(), entry->priceTxt,
                            entry->button->gameObject());
            // Covers the whole button, price included, and being its child it moves with it. It
            // lets taps through, so the overlay is only a picture: whether a locked ornament can
            // be bought has to be decided by the entry.
            engine::Image* lock = UiBuilder::CreateImage("Locked", entry->button->gameObject(),
                                                         UiLayout::Full(), style("locked"));
            lock->raycastTarget = false;
            entry->lockedTxt = style.Label("Label", lock->gameObject(), UiLayout::Full(), "Level 1", 40);
            entry->lockedOverlay = lock->gameObject();
            entry->lockedOverlay->SetActive(false);
            entry->adImage = style.AdBadge(entry->button->gameObject());
            return card;
        },
        popups);
}

// Makes one card for each name in the scene's data file, so adding a name adds a card. The cards
// are children of the panel and are not listed in a field of the menu here.
void BuildLocationsMenu(const Style& style, GameObject* popups) {
    Style::Popup popup = style.MakePopup("LocationsMenu", popups, "locationsPopup", "Parks");
    auto* menu = popup.holder->AddComponent<LocationsMenu>();
    menu->panel = popup.shown;
    menu->closeBtn = popup.cross;
    menu->backgroundCloseBtn = popup.background;
    menu->openPanelSfx = style.open;
    menu->buttonClickSfx = style.click;
    const float height = style.file().Float("locationRowHeight", 1.0f, 4000.0f);
    // The names the top bar shows.
    const auto names = DataReader::Open("ui/ParkScene.json").Array("locationNames");
    // The position in the array is the location's number: it goes into the entry and also picks
    // the layout for the picture. The names must therefore stand in the same order as the
    // locations known to ParkLayout.
    for (size_t number = 0; number < names.size(); ++number) {
        // The half puts the card in the middle of its row, with the rows starting 200 below the
        // panel's top. With a row height of 240 the cards sit at -320, -560 and so on, each 210
        // high.
        GameObject* card =
            UiBuilder::CreateImage("Location" + std::to_string(number), popup.panel,
                                   Place({0.5f, 1.0f}, 0, -200 - height * (number + 0.5f), 900, height - 30),
                                   style("card"))
                ->gameObject();
        auto* entry = card->AddComponent<LocationsMenuElement>();
        entry->number = static_cast<int>(number);
        entry->locationActive = style("locationActive");
        entry->locationInactive = style("locationInactive");
        entry->locationUnknown = style("locationUnknown");
        entry->locationIcon = UiBuilder::CreateImage("Icon", card, Place({0.0f, 0.5f}, 125, 0, 190, 190),
                                                     style("locationUnknown"));
        entry->locationIcon->raycastTarget = false;
        auto* picture = UiBuilder::CreateRect("Picture", entry->locationIcon->gameObject(), UiLayout::Full())
                            ->gameObject()
                            ->AddComponent<engine::MeshImage>();
        // The mesh is made while the menu is being built, once for each location, so the cost of
        // the pictures falls on building the scene and not on opening the menu.
        picture->mesh = ParkMeshes::Diorama(ParkLayout::ForLocation(static_cast<int>(number)));
        // Seen from above and a little to the side: turned about its own vertical, then tipped to the eye.
        picture->rotation =
            engine::Quaternion::Euler(-38.0f, 0.0f, 0.0f) * engine::Quaternion::Euler(0.0f, 30.0f, 0.0f);
        entry->picture = picture;
        engine::Image* tag = UiBuilder::CreateImage("Tag", entry->locationIcon->gameObject(),
                                                    Place({0.5f, 0.0f}, 0, 30, 150, 48), style("slot"));
        tag->raycastTarget = false;
        entry->stateTxt = style.Label("State", tag->gameObject(), UiLayout::Full(), "?", 36);
        style.Label("Name", card, Place({0.0f, 0.5f}, 460, 50, 400, 80), names[number].AsString(), 56)
            ->alignment = engine::TextAnchor::MiddleLeft;
        // The income text is placed inside this parent, so hiding the parent removes the whole
        // line.
        entry->infoParent =
            UiBuilder::CreateRect("Info", card, Place({0.0f, 0.5f}, 470, -45, 420, 70))->gameObject();
        entry->infoTxt = style.Label("Income", entry->infoParent, UiLayout::Full(), "0/sec", 46, "accent");
        entry->infoTxt->alignment = engine::TextAnchor::MiddleLeft;
        entry->button =
            style.MakeButton("Go", card, Place({1.0f, 0.5f}, -120, 0, 200, 120), "Go", "button", 52);
        // Has the same place and size as the "Go" button but is its sibling, not its child as in
        // the ornaments menu. Hiding the button therefore leaves the lock visible, and the two
        // must be switched separately.
        engine::Image* lock =
            UiBuilder::CreateImage("Locked", card, Place({1.0f, 0.5f}, -120, 0, 200, 120), style("locked"));
        lock->raycastTarget = false;
        entry->levelTxt = style.Label("Label", lock->gameObject(), UiLayout::Full(), "Level 1", 44);
        entry->buttonlockedPanel = lock->gameObject();
    }
}

// `popups` is here the object of the settings' own canvas, while the button that opens the menu
// goes on the top bar and is stored in `top`.
void BuildSettings(const Style& style, GameObject* popups, TopBar& top) {
    Style::Popup popup = style.MakePopup("SettingsMenu", popups, "popup", "Settings");
    auto* menu = popup.holder->AddComponent<SettingsMenu>();
    // The component that follows is added to this same object and not to the holder, so it is
    // active only while the settings are visible.
    menu->menuPanel = popup.shown;
    // While the settings are open the medium-rectangle ad takes the banner's place.
    popup.shown->AddComponent<NativeAds>();
    menu->closeBtn = popup.cross;
    menu->openPanelSfx = style.open;
    menu->closePanelSfx = style.close;
    menu->buttonClickSfx = style.click;
    menu->toggleOn = style("toggleOn");
    menu->toggleOff = style("toggleOff");
    // The tabs name the pages and the footer closes them: the pop-up's title and cross would take their room.
    for (const char* part : {"Title", "Close"})
        if (engine::Transform* t = popup.panel->transform().Find(part)) t->gameObject()->SetActive(false);
    // The colours are told apart by position alone, so their order must match what OptionPages
    // expects. "toggleOff" is meant to appear twice, once for each of two places.
    OptionPages pages(popup.panel,
                      {style("toggleOn"), style("toggleOff"), style("accent"), style("toggleOff"),
                       style("tile"), style("text"), style("darkText"), Color(1.0f, 1.0f, 1.0f, 0.12f)});
    // Holds a copy of the clip and not a reference to the style, because the rows may call it
    // after the style is gone. The audio manager is looked up at each call; if there is none, the
    // tap is simply silent.
    auto click = [clip = style.click] {
        if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(clip);
    };
    menu->soundBtn = pages.SwitchRow(pages.sound(), "Sound", "Sound", menu->soundState);
    pages.OptionRow(pages.sound(), PlayerOption::EffectsVolume, click);
    // Splits the four rows of the sound page into two and two: sound and effects volume before the
    // break, vibration and music volume after it.
    pages.ColumnBreak(pages.sound());
    menu->vibrationBtn = pages.SwitchRow(pages.sound(), "Vibration", "Vibration", menu->vibrationState);
    pages.OptionRow(pages.sound(), PlayerOption::MusicVolume, click);
    for (PlayerOption option : {PlayerOption::InterfaceScale, PlayerOption::ColorVision,
                                PlayerOption::ReducedMotion, PlayerOption::TapToSteer})
        pages.OptionRow(pages.access(), option, click);
    // The two pieces are adjacent string literals joined into one, so SPLASHWAY_VERSION must be
    // defined as a quoted string; a plain number or a variable would not compile.
    pages.NoteRow(pages.access(), "Splashway " SPLASHWAY_VERSION)->color = style("accent");
    pages.Finish();
    // Takes over closeBtn from the cross, which was hidden above. The cross also carried the back
    // key, so this button has to be marked as cancel for that key to go on closing the settings.
    menu->closeBtn = style.MakeButton("CloseButton", pages.footer(), UiLayout::Full(), "Close", "close", 56);
    menu->closeBtn->focusPriority = 1;
    menu->closeBtn->cancel = true;
    // A child of the top bar, so it stays on the park's canvas and can be tapped while the
    // settings are closed.
    top.settingsBtn = style.Oriented(style.MakeButton("SettingsButton", top.gameObject(),
                                                      style.Layout("settingsButton"), "Menu", "card", 44),
                                     "settingsButton");
}

// The prompt wants one of three answers. The cross is hidden and the dimmed background does not
// react, so it cannot be closed without the component learning which answer was meant.
void BuildRate(const Style& style, GameObject* popups) {
    Style::Popup popup = style.MakePopup("RatePrompt", popups, "popup", "Enjoying the park?");
    auto* rate = popup.holder->AddComponent<Rate>();
    rate->ratePanel = popup.shown;
    rate->openPanelSfx = style.open;
    rate->buttonClickSfx = style.click;
    const DataReader settings = style.file().Object("rate");
    rate->storePageAddress = settings.String("storePageAddress");
    rate->applicationId = settings.String("applicationId");
    style.Label("Ask", popup.panel, Place({0.5f, 1.0f}, 0, -260, 800, 120), "Tell us with a rating!", 56,
                "accent");
    rate->yesBtn = style.MakeButton("Yes", popup.panel, Place({0.5f, 0.0f}, 0, 420, 600, 140), "Rate now");
    rate->laterBtn =
        style.MakeButton("Later", popup.panel, Place({0.5f, 0.0f}, -160, 220, 280, 120), "Later", "card");
    // The back key counts as "Later", the one answer that commits the player to nothing.
    rate->laterBtn->cancel = true;
    rate->neverBtn =
        style.MakeButton("Never", popup.panel, Place({0.5f, 0.0f}, 160, 220, 280, 120), "Never", "card");
    popup.cross->gameObject()->SetActive(false);
    popup.background->interactable = false;
}

// The back key asks, as on the race's start screen, whether to quit the game.
void BuildExit(const Style& style, GameObject* popups) {
    Style::Popup popup = style.MakePopup("ExitMenu", popups, "popup", "Quit the game?");
    // Low enough to clear the banner of a landscape window.
    engine::OrientationLayout::Lay(popup.panel, Place({0.5f, 0.5f}, 0, 30, 920, 800));
    // Sits on the holder, which stays active, so it can answer the back key while its panel is
    // hidden.
    auto* menu = popup.holder->AddComponent<ExitMenu>();
    menu->exitPanel = popup.shown;
    menu->openPanelSfx = style.open;
    menu->closePanelSfx = style.close;
    menu->quitBtn = style.MakeButton("Quit", popup.panel, Place({0.5f, 0.0f}, 0, 420, 600, 140), "Quit");
    menu->stayBtn = style.MakeButton("KeepPlaying", popup.panel, Place({0.5f, 0.0f}, 0, 220, 600, 120),
                                     "Keep playing", "card");
    // Pressing back again while the question is open means staying, so repeated presses of the key
    // do not quit the game; that takes the "Quit" button.
    menu->stayBtn->cancel = true;
    menu->stayBtn->focusPriority = 1;
    popup.cross->gameObject()->SetActive(false);
    popup.background->interactable = false;
}

// A reward pop-up's two buttons: the plain collect and the multiplied one with its ad badge.
struct RewardButtons {
    Button* collect;
    Button* video;
    Text* videoAmount;
    GameObject* badge;
};
// Only builds the row: the caller has to copy the four pointers into its own component. `factor`
// is just the text to show, so the multiplier applied to the reward must be kept equal to it
// elsewhere. The badge comes back hidden.
RewardButtons RewardRow(const Style& style, GameObject* panel, const std::string& factor) {
    Button* collect =
        style.MakeButton("Collect", panel, Place({0.5f, 0.0f}, -210, 130, 360, 150), "Collect", "card");
    // Its caption stays empty because two labels share the button: the factor near the top edge
    // and the multiplied amount near the bottom. The pair stand 420 apart and are 360 wide, which
    // leaves 60 between them.
    Button* video =
        style.MakeButton("Multiply", panel, Place({0.5f, 0.0f}, 210, 130, 360, 150), "", "button");
    style.Label("Factor", video->gameObject(), Place({0.5f, 1.0f}, 0, -45, 320, 60), factor, 52);
    Text* amount =
        style.Label("Amount", video->gameObject(), Place({0.5f, 0.0f}, 0, 45, 320, 56), "0", 44, "accent");
    return {collect, video, amount, style.AdBadge(video->gameObject())};
}

// Builds two pop-ups of the same pattern, each in its own block so that the names `popup` and
// `row` can be used again. The texts "0" and "Level 1" are only there until the components set
// real values.
void BuildRewardPopups(const Style& style, GameObject* popups) {
    {
        Style::Popup popup = style.MakePopup("PassiveIncome", popups, "popup", "Welcome back!");
        auto* income = popup.holder->AddComponent<PassiveIncome>();
        income->passiveIncomePanel = popup.shown;
        income->closeBtn = popup.cross;
        income->timePassedTxt =
            style.Label("Away", popup.panel, Place({0.5f, 1.0f}, 0, -230, 800, 80), "", 52);
        style.Label("Earned", popup.panel, Place({0.5f, 1.0f}, 0, -340, 800, 70), "Your park earned", 48,
                    "accent");
        income->passiveIncomeTxt =
            style.Label("Amount", popup.panel, Place({0.5f, 1.0f}, 0, -470, 800, 160), "0", 130);
        const RewardButtons row = RewardRow(style, popup.panel, "x3");
        income->collectBtn = row.collect;
        income->x3CollectBtn = row.video;
        income->x3PassiveIncomeTxt = row.videoAmount;
        income->x3AdBadge = row.badge;
        income->buttonClickSfx = style.click;
        income->openPanelSfx = style.open;
        income->rewardSfx = style.reward;
    }
    {
        Style::Popup popup = style.MakePopup("LevelUp", popups, "popup", "Level up!");
        auto* level = popup.holder->AddComponent<LevelUp>();
        level->lvlUpPanel = popup.shown;
        level->lvlTxt = style.Label("Level", popup.panel, Place({0.5f, 1.0f}, 0, -240, 800, 110), "Level 1",
                                    80, "accent");
        style.Label("Reward", popup.panel, Place({0.5f, 1.0f}, 0, -350, 800, 70), "Your reward", 48);
        level->lvlUprewardTxt =
            style.Label("Amount", popup.panel, Place({0.5f, 1.0f}, 0, -480, 800, 160), "0", 130);
        const RewardButtons row = RewardRow(style, popup.panel, "x3");
        level->collectBtn = row.collect;
        level->x3CollectBtn = row.video;
        level->x3RewardTxt = row.videoAmount;
        level->x3AdBadge = row.badge;
        level->openPanelSfx = style.open;
        level->buttonClickSfx = style.click;
        level->rewardSfx = style.reward;
        // Unlike the income pop-up above, this one has no cross and its background does not react,
        // so the two reward buttons are the ways on.
        popup.cross->gameObject()->SetActive(false);
        popup.background->interactable = false;
    }
}

// A new slide: the pack's three slides as marks, filled as they are built, joined by bars.
void BuildNewSlide(const Style& style, GameObject* popups) {
    Style::Popup popup = style.MakePopup("NewSlide", popups, "popup", "New slide!");
    auto* slide = popup.holder->AddComponent<NewSlide>();
    slide->lvlUpPanel = popup.shown;
    slide->backgroundBtn = popup.background;
    // Two fields differ only by the underscore: `_closeBtn` is the cross and `closeBtn` the
    // "Great!" button made at the end. Together with the background the component gets three
    // buttons that can dismiss the pop-up.
    slide->_closeBtn = popup.cross;
    slide->openPanelSfx = style.open;
    slide->buttonClickSfx = style.click;
    style.Label("Built", popup.panel, Place({0.5f, 1.0f}, 0, -210, 800, 70), "Slides of this tower", 48,
                "accent");
    // The marks stand at -280, 0 and 280 and the bars halfway between, at -140 and 140. Marks 180
    // wide leave gaps of 100, which the bars of 90 nearly fill, so a change of kStep also calls
    // for a new bar width.
    constexpr float kStep = 280.0f, kY = -420.0f;
    for (int k = 0; k < 3; ++k) {
        const UiLayout place = Place({0.5f, 1.0f}, kStep * static_cast<float>(k - 1), kY, 180, 180);
        engine::Image* empty =
            UiBuilder::CreateImage("Slot" + std::to_string(k), popup.panel, place, style("slot"), "slide");
        empty->raycastTarget = false;
        // Same shape and place as the empty slot, created after it so that it covers it. Only this
        // one is stored: switching it off uncovers the slot. checkMarks therefore runs from left
        // to right, with index 0 for the first slide.
        engine::Image* built =
            UiBuilder::CreateImage("Built" + std::to_string(k), popup.panel, place, Color::white, "slide");
        built->raycastTarget = false;
        slide->checkMarks.push_back(built->gameObject());
    }
    for (int b = 0; b < 2; ++b) {
        const UiLayout place = Place({0.5f, 1.0f}, kStep * (static_cast<float>(b) - 0.5f), kY, 90, 22);
        UiBuilder::CreateImage("BarBack" + std::to_string(b), popup.panel, place, style("slot"))
            ->raycastTarget = false;
        engine::Image* bar =
            UiBuilder::CreateImage("Bar" + std::to_string(b), popup.panel, place, style("accent"));
        bar->raycastTarget = false;
        // The fill amount has an effect only on a filled image, so the type is set with it. At 0
        // the bar shows nothing and the grey bar behind it is seen; raising the amount to 1 draws
        // the link between two marks.
        bar->type = engine::ImageType::Filled;
        bar->fillAmount = 0.0f;
        (b == 0 ? slide->firstBar : slide->secondBar) = bar;
    }
    slide->closeBtn = style.MakeButton("Great", popup.panel, Place({0.5f, 0.0f}, 0, 130, 460, 150), "Great!");
}

// One Drone component drives the flying button and two pop-ups. It sits on the button itself, not
// on a pop-up's holder as the menus do, and reaches both panels through its fields.
void BuildDrone(const Style& style, GameObject* hud, GameObject* popups, engine::Canvas* canvas) {
    // A drone from above, with its rotors, and a tag that says what it brings.
    Button* flyer = UiBuilder::CreateButton("Drone", hud, style.Layout("drone"), "");
    flyer->GetComponent<engine::Image>()->sprite = "drone";
    flyer->GetComponent<engine::Image>()->color = Color::white;
    engine::Image* tag = UiBuilder::CreateImage("Tag", flyer->gameObject(),
                                                Place({0.5f, 0.0f}, 0, 38, 170, 56), style("accent"));
    tag->raycastTarget = false;
    style.Label("Label", tag->gameObject(), UiLayout::Full(), "Bonus!", 40, "darkText");
    auto* drone = flyer->gameObject()->AddComponent<Drone>();
    drone->droneBtn = flyer;
    // Cannot be pressed until the component enables it, so a tap on the parking spot does nothing
    // before a flight.
    drone->droneBtn->interactable = false;
    drone->droneTransform = flyer->GetComponent<engine::RectTransform>();
    // It waits folded away at its parking spot until its first flight.
    flyer->transform().localScale = engine::Vector3::zero;
    drone->canvas = canvas;
    // The path comes from the data file point by point and in that order, so the flight can be
    // changed without touching the code. The numbers passed with each point are the limits for its
    // coordinates.
    for (const DataReader& point : style.file().Array("droneWaypoints"))
        drone->waypoints.push_back(point.AsVector2(-10000.0f, 10000.0f));
    drone->period = style.file().Float("dronePeriod", 1.0f, 100000.0f);
    drone->moveSeconds = style.file().Float("droneMoveSeconds", 0.2f, 10.0f);
    drone->openPanelSfx = style.open;
    drone->closePanelSfx = style.close;

    Style::Popup tenfold = style.MakePopup("DroneTenfold", popups, "popup", "Flying bonus!");
    drone->droneReward10xPanel = tenfold.shown;
    drone->close10xRewardBtn = tenfold.cross;
    style.Label("Offer", tenfold.panel, Place({0.5f, 1.0f}, 0, -260, 800, 80),
                "Take the coins, or ten times more", 46, "accent");
    drone->rewardOriginalTxt =
        style.Label("Amount", tenfold.panel, Place({0.5f, 1.0f}, 0, -420, 800, 160), "0", 130);
    const RewardButtons row = RewardRow(style, tenfold.panel, "x10");
    drone->get10xRewardBtn = row.video;
    drone->reward10xTxt = row.videoAmount;
    // Switched on here for good, because the drone's component is given no pointer to this badge:
    // the tenfold button is always paid for with a video.
    row.badge->SetActive(true);
    // Taking the plain coins is the same as closing the offer.
    row.collect->gameObject()->GetComponentInChildren<Text>(true)->text = "Take";
    // Replaces the cross that was stored a few lines earlier and is hidden next. Assigning the
    // cross again after this line would leave the component listening to a button nobody can see.
    drone->close10xRewardBtn = row.collect;
    tenfold.cross->gameObject()->SetActive(false);
    tenfold.background->interactable = false;

    Style::Popup plain = style.MakePopup("DroneReward", popups, "popup", "Flying bonus!");
    drone->droneRewardPanel = plain.shown;
    drone->rewardTxt = style.Label("Amount", plain.panel, Place({0.5f, 1.0f}, 0, -420, 800, 160), "0", 130);
    drone->closeRewardBtn =
        style.MakeButton("Collect", plain.panel, Place({0.5f, 0.0f}, 0, 130, 460, 150), "Collect");
    // The hidden cross can no longer serve the back key, so the collect button does: going back
    // takes the reward.
    drone->closeRewardBtn->cancel = true;
    plain.cross->gameObject()->SetActive(false);
    plain.background->interactable = false;
}

// Builds three things in turn: the doubling button, the round-booster offer and the countdown
// pills. The pills come last because they use the manager and its duration, both set up for the
// offer.
void BuildBoosters(const Style& style, GameObject* hud) {
    // The ten-minute doubling button with its countdown.
    Button* doubleBtn = style.Oriented(
        style.MakeButton("DoubleProfit", hud, style.Layout("boostButton"), "", "button"), "boostButton");
    style.Label("Caption", doubleBtn->gameObject(), Place({0.5f, 1.0f}, 0, -65, 240, 50), "x2 profit", 44);
    // Dark on the green button: the gold of the other labels would not read on it.
    style.Label("Minutes", doubleBtn->gameObject(), Place({0.5f, 0.0f}, 0, 40, 240, 44), "10 min", 38,
                "darkText");
    GameObject* adBadge = style.AdBadge(doubleBtn->gameObject());
    adBadge->SetActive(true);
    // Created after the captions and the badge and as large as the button, so while it is visible
    // it hides them behind the countdown. Its own caption and time are its children, so switching
    // this one object changes the whole face of the button.
    engine::Image* timerBack =
        UiBuilder::CreateImage("Timer", doubleBtn->gameObject(), UiLayout::Full(), style("card"));
    timerBack->raycastTarget = false;
    auto* boost = doubleBtn->gameObject()->AddComponent<BoostButtons>();
    boost->doubleProfit10MinsBtn = doubleBtn;
    boost->doubleTimer = timerBack->gameObject();
    boost->adBadge = adBadge;
    style.Label("Caption", timerBack->gameObject(), Place({0.5f, 1.0f}, 0, -65, 240, 50), "x2 profit", 44,
                "accent");
    boost->double10MinTxt =
        style.Label("Countdown", timerBack->gameObject(), Place({0.5f, 0.0f}, 0, 42, 240, 56), "10:00", 50);
    boost->buttonClickSfx = style.click;

    // The round-booster offer that slides in now and then.
    const DataReader settings = style.file().Object("roundBoosters");
    GameObject* offer =
        style
            .Oriented(UiBuilder::CreateImage("RoundBoosterOffer", hud, style.Layout("offer"), style("panel")),
                      "offer")
            ->gameObject();
    // The manager, timer and stars live on this separate object and not on the offer. The offer is
    // hidden at times, and components placed on it would stop with it.
    GameObject* holder = UiBuilder::CreateRect("RoundBoosters", hud, UiLayout::Full())->gameObject();
    auto* manager = holder->AddComponent<RoundBoosterManager>();
    auto* timer = holder->AddComponent<RoundBoosterTimer>();
    auto* stars = holder->AddComponent<ShiningStars>();
    manager->parent = offer;
    manager->roundBoosterTimer = timer;
    manager->shiningStars = stars;
    // Manager and timer point at each other, so both components must exist before either field is
    // set.
    timer->manager = manager;
    manager->videoWaitingDuration = settings.Float("videoWaitingDuration", 0.0f, 3600.0f);
    manager->boosterDuration = settings.Float("boosterDuration", 0.1f, 3600.0f);
    // A card under the top bar: the booster's icon, its name over the time left to take it, and the button.
    manager->iconImage1 =
        UiBuilder::CreateImage("Icon", offer, Place({0.0f, 0.5f}, 80, 0, 120, 120), Color::white);
    manager->iconImage1->raycastTarget = false;
    manager->offerTitle = style.Label("Title", offer, Place({0.0f, 0.5f}, 262, 28, 220, 56), "", 42);
    manager->videoWaitingProgressbar =
        UiBuilder::CreateSlider("Wait", offer, Place({0.0f, 0.5f}, 262, -30, 200, 22));
    manager->watchVideoBtn =
        style.MakeButton("Watch", offer, Place({1.0f, 0.5f}, -118, -8, 210, 112), "Get it!", "button", 42);
    style.AdBadge(manager->watchVideoBtn->gameObject())->SetActive(true);
    // The booster's small icon leads the caption, which moves over to make room.
    GameObject* watch = manager->watchVideoBtn->gameObject();
    // The "AD" text is already under this button, so the search must meet the caption first; it
    // does as long as the caption remains the earlier child. The offsets leave 62 free on the left
    // for the icon and 40 at the top, below the badge.
    watch->GetComponentInChildren<Text>(true)->GetComponent<engine::RectTransform>()->SetOffsets({62, 8},
                                                                                                 {-8, -40});
    manager->iconImage2 =
        UiBuilder::CreateImage("SmallIcon", watch, Place({0.0f, 0.5f}, 38, -16, 50, 50), Color::white);
    manager->iconImage2->raycastTarget = false;
    // The stars sparkle round the booster's icon, over it.
    stars->parent = manager->iconImage1->gameObject();
    stars->rangeX = style.file().Object("shiningStars").Float("rangeX", 0.0f, 10000.0f);
    stars->rangeY = style.file().Object("shiningStars").Float("rangeY", 0.0f, 10000.0f);
    // Read here and copied into the factory, so making a star later needs no access to the data
    // file.
    const Vector2 starSize = style.file().Object("shiningStars").Vector2Value("size");
    stars->star = engine::CreatePrefab(
        "Star",
        [style, starSize](GameObject* parent) {
            engine::Image* star = UiBuilder::CreateImage(
                "Star", parent, Place({0.5f, 0.5f}, 0, 0, starSize.x, starSize.y), style("star"));
            star->raycastTarget = false;
            return star->gameObject();
        },
        holder);
    // Hidden only after its parts are built and stored, so the manager can show a complete card by
    // switching on its parent object.
    offer->SetActive(false);

    // The running boosters, each with its countdown pill under the top bar; speed first.
    auto add = [&](BoosterBase* booster, const char* key, int slot, float duration) {
        // `key` names the booster's entry in the data and also its pill. The title, colour, icon
        // and duration are put into the booster first, because the pill below is drawn from those
        // fields.
        const DataReader look = settings.Object(key);
        booster->Title = look.String("title");
        booster->IconColor = look.ColorValue("color");
        booster->IconSprite = look.String("icon");
        booster->Duration = duration;
        UiLayout place = style.Layout("boosterTimers");
        // The pills share one layout entry and are set apart by the slot: 0 stays in place, 1
        // moves down by 90 and 2 by 180.
        place.position.y -= 90.0f * static_cast<float>(slot);
        engine::Image* pill =
            UiBuilder::CreateImage(std::string(key) + "Timer", hud, place, booster->IconColor);
        // Oriented attaches the shared layout without the slot's shift, which would put the pills
        // on top of each other at the next turn of the window. The stored layouts are therefore
        // shifted too. If no such component is there, the place given at creation stands.
        if (auto* turned = style.Oriented(pill, "boosterTimers")->GetComponent<engine::OrientationLayout>()) {
            turned->portrait = place;
            // The portrait layout was replaced whole just above; these are the remaining shapes.
            // The two compact ones are optional and enter the list as null when absent, which the
            // check in the loop skips.
            for (auto* shape :
                 {&turned->landscape.position, turned->compact ? &turned->compact->position : nullptr,
                  turned->landscapeCompact ? &turned->landscapeCompact->position : nullptr})
                if (shape) shape->y -= 90.0f * static_cast<float>(slot);
            // Needed because the component was set up with the unshifted layout: this lays the
            // pill out again from the changed values.
            turned->Apply();
        }
        pill->raycastTarget = false;
        UiBuilder::CreateImage("Icon", pill->gameObject(), Place({0.0f, 0.5f}, 36, 0, 60, 60), Color::white,
                               booster->IconSprite)
            ->raycastTarget = false;
        style.Label("Name", pill->gameObject(), Place({0.0f, 0.5f}, 145, 0, 160, 60), booster->Title, 32,
                    "darkText");
        booster->TimerText = style.Label("Time", pill->gameObject(), Place({1.0f, 0.5f}, -60, 0, 110, 60),
                                         "00:30", 38, "darkText");
        booster->TimerIndicator = pill->gameObject();
        booster->TimerIndicator->SetActive(false);
        // The list is in the order of the calls below, the same as the slots, so index 0 is the
        // speed booster.
        manager->boosters.push_back(booster);
    };
    // boosterDuration was read into the manager further up and must be set before this line. Speed
    // and profit share it, while the bus has a duration of its own. A further booster needs the
    // next slot number, or its pill would cover another.
    add(holder->AddComponent<General::RoundBooster::SpeedBooster>(), "speed", 0, manager->boosterDuration);
    add(holder->AddComponent<ProfitBooster>(), "profit", 1, manager->boosterDuration);
    add(holder->AddComponent<CustomersBusBooster>(), "bus", 2, settings.Float("busDuration", 0.1f, 3600.0f));
}

// Makes two full-size layers that hold nothing but short-lived copies: the marks of taps and the
// flying coins. Neither the copies nor their labels take taps, so they never block the buttons
// under them.
void BuildEffects(const Style& style, GameObject* root, engine::Canvas* canvas) {
    GameObject* taps = UiBuilder::CreateRect("ScreenTaps", root, UiLayout::Full())->gameObject();
    auto* tap = taps->AddComponent<Features::ScreenTap::ScreenTap>();
    tap->canvasTransform = taps;
    tap->canvas = canvas;
    tap->tapObj = engine::CreatePrefab(
        "Tap",
        [style](GameObject* parent) {
            // Anchored to the bottom left corner, unlike the other templates, so a copy's position
            // is counted from the corner of the layer and not from its middle.
            engine::Image* ring = UiBuilder::CreateImage("Tap", parent, Place({0.0f, 0.0f}, 0, 0, 90, 90),
                                                         Color(1.0f, 1.0f, 1.0f, 0.45f));
            ring->raycastTarget = false;
            (void)style;
            return ring->gameObject();
        },
        taps);

    GameObject* splash = UiBuilder::CreateRect("CoinSplash", root, UiLayout::Full())->gameObject();
    auto* effect = splash->AddComponent<CoinSplashEffect>();
    effect->parent = splash;
    // A fixed position written here and not in the layout data, so changing the layouts there does
    // not move it.
    effect->counterPosition = {-250.0f, 870.0f};
    effect->coinTemplate = engine::CreatePrefab(
        "Coin",
        [style](GameObject* parent) {
            engine::Image* coin =
                UiBuilder::CreateImage("Coin", parent, Place({0.5f, 0.5f}, 0, 0, 56, 56), style("coin"));
            coin->raycastTarget = false;
            style.Label("Label", coin->gameObject(), UiLayout::Full(), "$", 40, "darkText");
            return coin->gameObject();
        },
        splash);
}

}  // namespace

void SceneCatalog::BuildParkPanels(GameObject* hud, GameObject* popups, engine::Canvas* canvas, TopBar& top) {
    // The one place where the data file of the look is read. The builders borrow this object by
    // reference during their call, while anything that lives longer must copy it or take what it
    // needs out of it.
    const Style style;
    GameObject* holder = UiBuilder::CreateRect("UpgradeButtons", hud, UiLayout::Full())->gameObject();
    auto* panel = holder->AddComponent<UpgradeButtons>();
    BuildBottomPanel(style, holder, popups, *panel);
    BuildBoosters(style, hud);
    BuildDrone(style, hud, popups, canvas);

    // Belongs to the top bar's logic but stands on the hud, so it can be placed freely by its
    // layout. It starts hidden, and `top` gets the pointer to bring it up.
    top.lvlUpBtn = style.Oriented(
        style.MakeButton("LevelUpButton", hud, style.Layout("levelUpButton"), "Level up!", "accent", 60),
        "levelUpButton");
    top.lvlUpBtn->gameObject()->GetComponentInChildren<Text>(true)->color = style("darkText");
    top.lvlUpBtn->gameObject()->SetActive(false);

    BuildCastleMenu(style, popups, *panel);
    BuildOrnamentsMenu(style, popups);
    BuildLocationsMenu(style, popups);
    // The park's panels are drawn no bigger than they hold (its canvas's interface scale limit); its
    // settings, where the player chooses that size, are drawn at the size chosen, on a canvas of their own
    // above.
    engine::Canvas* settings = UiBuilder::CreateCanvas("SettingsCanvas", canvas->sortingOrder + 1);
    // Both canvases measure in the same reference size, so the layout entries made for the park's
    // pop-ups suit the settings as well. Changing these values on the park's canvas later does not
    // reach this copy.
    settings->referenceResolution = canvas->referenceResolution;
    settings->expandToFit = canvas->expandToFit;
    BuildSettings(style, settings->gameObject(), top);
    BuildRewardPopups(style, popups);
    BuildNewSlide(style, popups);
    BuildRate(style, popups);
    BuildExit(style, popups);
    // Called last, so the tap and coin layers come after the pop-ups among the children of the
    // same parent and are drawn over them.
    BuildEffects(style, popups, canvas);
}
