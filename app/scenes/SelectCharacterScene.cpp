/*
 * Builds the rider selection scene from CharacterSelect.json. A CharacterSelect component is
 * created first, and the rest of the build fills its fields and lists: one card per character,
 * arrows, notices and a loading overlay. The button handlers call back into that component, and a
 * separate camera and RiderPreview show the rider in 3D. Prices and looks are checked for their
 * count before the card loop, which indexes both by character.
 */
#include <string>
#include <vector>

#include "app/scenes/SceneCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "race/actors/CharacterSelect.h"
#include "race/actors/RiderPreview.h"

using engine::GameObject;
using engine::UiBuilder;
using engine::UiLayout;

namespace {

// Returns the prices in character order, so character 1 has index 0. Zero is allowed and marks a
// free character; a wrong count or a negative price is reported under "prices".
std::vector<int> ReadPrices(const engine::DataReader& file) {
    std::vector<int> prices = file.Ints("prices");
    if (static_cast<int>(prices.size()) != CharacterSelect::CharacterCount)
        file.Fail("prices", "expected one price for each of the " +
                                std::to_string(CharacterSelect::CharacterCount) + " characters");
    for (int price : prices)
        if (price < 0) file.Fail("prices", "a price is below 0");
    return prices;
}

// The buy-or-choose button of a character, bound with its price.
void BindSelect(engine::Button& button, CharacterSelect& select, int character, int price) {
    using Operation = void (CharacterSelect::*)(int);
    // Each character has its own member function, with character 1 at index 0. The argument must
    // therefore be 1 to 7, and an eighth character would need an entry here as well as in the
    // locks table below.
    static constexpr Operation operations[] = {&CharacterSelect::selectChar1, &CharacterSelect::selectChar2,
                                               &CharacterSelect::selectChar3, &CharacterSelect::selectChar4,
                                               &CharacterSelect::selectChar5, &CharacterSelect::selectChar6,
                                               &CharacterSelect::selectChar7};
    // Held as a Ref and tested at each press, so a press does nothing once the component is gone.
    engine::Ref<CharacterSelect> target(&select);
    const Operation operation = operations[character - 1];
    // The price is captured by value while building. For character 3 at a price of 500, a press
    // calls selectChar3(500).
    button.onClick.Subscribe([target, operation, price] {
        if (target) (target.Get()->*operation)(price);
    });
}

}  // namespace

void SceneCatalog::BuildSelectCharacter() {
    const engine::DataReader file = engine::DataReader::Open("CharacterSelect.json");
    const std::vector<int> prices = ReadPrices(file);
    const std::vector<engine::DataReader> looks = file.Array("characters");
    if (static_cast<int>(looks.size()) != CharacterSelect::CharacterCount)
        file.Fail("characters", "expected one look for each of the " +
                                    std::to_string(CharacterSelect::CharacterCount) + " characters");
    const engine::DataReader layouts = file.Object("layouts");
    // Every card asks for the same keys, so all the cards lie in the same place, one over another.
    auto layout = [&](const char* key) { return UiLayout::Read(layouts.Object(key)); };

    auto* select = GameObject::Create("CharacterSelect")->AddComponent<CharacterSelect>();
    engine::Canvas* selectCanvas = UiBuilder::CreateCanvas("SelectCanvas");
    selectCanvas->ReadSettings(file.Object("canvas"));
    GameObject* canvas = selectCanvas->gameObject();
    UiBuilder::CreateText("Title", canvas, layout("title"), "Choose your rider", 80);
    select->pointsText = UiBuilder::CreateText("Points", canvas, layout("points"), "0", 64);
    select->pointsText->alignment = engine::TextAnchor::MiddleLeft;
    UiBuilder::CreateImage("PointsCoin", canvas, layout("pointsCoin"), engine::Color::white, "coin")
        ->raycastTarget = false;

    // Addresses of the lock fields, indexed by character minus one, so the loop can fill each
    // field through its entry. The first entry is null because character 1 has no lock.
    GameObject** locks[] = {nullptr,
                            &select->charLock2,
                            &select->charLock3,
                            &select->charLock4,
                            &select->charLock5,
                            &select->charLock6,
                            &select->charLock7};
    // Counts from 1 to match object names and sprites such as "character_1"; the lists and tables
    // are read at character - 1.
    for (int character = 1; character <= CharacterSelect::CharacterCount; ++character) {
        const std::string number = std::to_string(character);
        const engine::DataReader& look = looks.at(character - 1);
        GameObject* model = UiBuilder::CreateImage("Character" + number, canvas, layout("character"),
                                                   look.ColorValue("card"), "character_" + number)
                                ->gameObject();
        // The card is a pane of tinted glass: the rider itself is the 3D preview behind it.
        model->GetComponent<engine::Image>()->color.a = file.Float("cardAlpha", 0.0f, 1.0f);
        auto* name = UiBuilder::CreateText("Name", model, layout("name"), look.String("name"), 72);
        name->color = engine::Color(0.1f, 0.15f, 0.3f, 1.0f);
        const int price = prices[character - 1];
        // A price of 0 reads "Free" and gets no coin; a price of 250 reads "250" with a coin on
        // the button.
        engine::Button* button = UiBuilder::CreateButton("SelectButton", model, layout("selectButton"),
                                                         price == 0 ? "Free" : std::to_string(price));
        button->focusPriority = 10;
        button->GetComponent<engine::Image>()->color = engine::Color(0.22f, 0.78f, 0.36f, 1.0f);
        engine::Text* caption = nullptr;
        if (engine::Transform* label = button->transform().Find("Label")) {
            caption = label->gameObject()->GetComponent<engine::Text>();
            caption->color = engine::Color::white;
        }
        // Pushed even when no label was found, so selectCaptions[character - 1] stays the right
        // entry for every character.
        select->selectCaptions.push_back(caption);
        engine::Image* coin = nullptr;
        if (price > 0) {
            coin = UiBuilder::CreateImage("Coin", button->gameObject(), layout("priceCoin"),
                                          engine::Color::white, "coin");
            // The coin lies on the button and must not take the press away from it.
            coin->raycastTarget = false;
        }
        // A free character gets a null entry to keep the list in step. With prices 0 and 500, the
        // first entry is null and the second is a coin, so readers must check for null.
        select->priceCoins.push_back(coin ? coin->gameObject() : nullptr);
        BindSelect(*button, *select, character, price);
        if (locks[character - 1]) {
            engine::Image* lock = UiBuilder::CreateImage("Lock", model, layout("lock"),
                                                         engine::Color(0.15f, 0.18f, 0.3f, 0.9f), "lock");
            UiBuilder::CreateText("LockCaption", lock->gameObject(), layout("lockCaption"), "Locked", 44);
            // The lock is a picture on the card; it must not catch the press meant for buying.
            lock->raycastTarget = false;
            *locks[character - 1] = lock->gameObject();
        }
        // Only the first card starts visible. The cards share one position, so two active at once
        // would cover each other.
        model->SetActive(character == 1);
        select->Characters.push_back(model);
    }

    // The rider on show, in 3D behind the glass card.
    auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    const engine::DataReader stand = file.Object("preview");
    camera->fieldOfView = stand.Float("fieldOfView", 1.0f, 179.0f);
    camera->transform().SetPosition(stand.Vector3Value("cameraPosition"));
    // The direction is the target minus the camera's position: a camera at (0, 1, -5) looking at
    // (0, 1, 0) gets (0, 0, 5). The two points must differ, or there is no direction to turn to.
    camera->transform().SetRotation(engine::Quaternion::LookRotation(stand.Vector3Value("lookAt") -
                                                                     stand.Vector3Value("cameraPosition")));
    auto* preview = GameObject::Create("RiderPreview")->AddComponent<RiderPreview>();
    // The preview is given the component that holds the selection and the camera created above, so
    // both must exist by now.
    preview->select = select;
    preview->camera = camera;

    // Both arrow handlers copy this Ref and test it before calling, as the select buttons do.
    engine::Ref<CharacterSelect> target(select);
    UiBuilder::CreateButton("PrevButton", canvas, layout("prevButton"), "<")->onClick.Subscribe([target] {
        if (target) target->prevCharacter();
    });
    UiBuilder::CreateButton("NextButton", canvas, layout("nextButton"), ">")->onClick.Subscribe([target] {
        if (target) target->nextCharacter();
    });

    // This notice and the next use the same layout, so they would overlap if both were active.
    // Each starts hidden.
    select->notEnoughPoints =
        UiBuilder::CreateText("NotEnoughPoints", canvas, layout("notice"), "Not enough points", 56)
            ->gameObject();
    select->notEnoughPoints->SetActive(false);
    select->itemActivated =
        UiBuilder::CreateText("ItemActivated", canvas, layout("notice"), "Unlocked!", 56)->gameObject();
    select->itemActivated->SetActive(false);

    // Over everything while the race scene loads, so nothing else can be pressed.
    engine::Image* overlay =
        UiBuilder::CreateImage("Loading", canvas, UiLayout::Full(), engine::Color(0, 0, 0, 0.6f));
    select->loading = overlay->gameObject();
    // The slider is a child of the overlay, so hiding the overlay hides it too.
    select->sliderloading = UiBuilder::CreateSlider("LoadingSlider", select->loading, layout("loadingBar"));
    // Switched off separately from its parent, so activating the overlay alone dims the screen
    // without a bar; the slider has to be activated as well.
    select->sliderloading->gameObject()->SetActive(false);
    select->loading->SetActive(false);
}
