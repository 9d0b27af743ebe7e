/*
 * Lets the player browse, buy and choose a character, then starts the race scene. Start fills the
 * screen from the stored points and purchases; a select press goes through the ownership and price
 * checks to LoadScene. Once loadingOperation_ is set there, select presses and the back key have
 * no effect, and Update feeds the loading bar instead. Browsing the carousel changes the visible
 * model but stores nothing.
 */
#include "race/actors/CharacterSelect.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/SaveController.h"

using engine::PlayerPrefs;

namespace {

void SetDurable(const std::string& key, int value) {
    PlayerPrefs::SetInt(key, value);
    PlayerPrefs::RequestFlush();
}

}  // namespace

// Character 3 is kept under "boughtchar3"; another form of key would make earlier purchases read
// as not bought.
std::string CharacterSelect::BoughtCharKey(int character) {
    return "boughtchar" + std::to_string(character);
}

void CharacterSelect::Start() {
    points = SaveController::GetPointCount();
    ShowPoints();
    if (!PlayerPrefs::HasKey(SelectedCharKey)) SetDurable(SelectedCharKey, 1);
    for (int character = 1; character <= CharacterCount; ++character)
        if (PlayerPrefs::GetInt(BoughtCharKey(character), 0) == 1) ShowOwned(character);
}

void CharacterSelect::Update() {
    // The back key on the first screen of the game leaves it, as a phone's home screen would.
    if (!loadingOperation_ && engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
    if (!loadingOperation_ || !sliderloading) return;
    sliderloading->gameObject()->SetActive(true);
    sliderloading->SetValue(loadingOperation_->progress());
}

void CharacterSelect::selectChar1(int /*price*/) {
    // The first character is free.
    if (loadingOperation_) return;
    // The price is ignored and no points are taken; the bought mark lets the next Start show this
    // character as owned.
    SetDurable(BoughtCharKey(1), 1);
    SetDurable(SelectedCharKey, 1);
    LoadScene();
}

void CharacterSelect::SelectCharacter(int character, int price) {
    // Once the race scene is loading a second press must neither buy nor load again.
    if (loadingOperation_) return;
    if (PlayerPrefs::GetInt(BoughtCharKey(character), 0) == 1) {
        SetDurable(SelectedCharKey, character);
        LoadScene();
        return;
    }
    // An exact balance is enough: 500 points buy at a price of 500, while 501 stops here with
    // nothing stored.
    if (points < price) {
        engine::Log::Info("not enough points");
        ShowNotice(notEnoughPoints);
        return;
    }
    SetDurable(BoughtCharKey(character), 1);
    ShowOwned(character);
    SetDurable(SelectedCharKey, character);
    // The label then shows the balance SaveController returns, not a difference worked out here.
    points = SaveController::SubtractPoints(price);
    ShowPoints();
    ShowNotice(itemActivated);
    LoadScene();
}

void CharacterSelect::nextCharacter() {
    if (Characters.empty()) return;
    // With seven models, index 6 steps to 7, which is past the end and becomes 0.
    selectedChar = selectedChar + 1 >= static_cast<int>(Characters.size()) ? 0 : selectedChar + 1;
    ShowCarousel();
}

void CharacterSelect::prevCharacter() {
    if (Characters.empty()) return;
    selectedChar = selectedChar - 1 < 0 ? static_cast<int>(Characters.size()) - 1 : selectedChar - 1;
    ShowCarousel();
}

void CharacterSelect::LoadScene() {
    if (loadingOperation_) return;
    if (loading) loading->SetActive(true);
    loadingOperation_ = engine::SceneManager::LoadSceneAsync("Main", engine::LoadSceneMode::Single);
}

// Character 1 has no lock, so it gets null like a number out of range, and the caller must test
// the result.
engine::GameObject* CharacterSelect::CharLock(int character) const {
    switch (character) {
        case 2:
            return charLock2;
        case 3:
            return charLock3;
        case 4:
            return charLock4;
        case 5:
            return charLock5;
        case 6:
            return charLock6;
        case 7:
            return charLock7;
        default:
            return nullptr;
    }
}

void CharacterSelect::ShowOwned(int character) {
    if (engine::GameObject* lock = CharLock(character)) lock->SetActive(false);
    // Characters count from 1 and the lists from 0: character 3 uses entry 2. A list that is too
    // short is skipped.
    const auto at = static_cast<size_t>(character - 1);
    if (at < selectCaptions.size() && selectCaptions[at]) selectCaptions[at]->text = RideCaption;
    if (at < priceCoins.size() && priceCoins[at]) priceCoins[at]->SetActive(false);
}

void CharacterSelect::ShowPoints() {
    if (pointsText) pointsText->text = std::to_string(points);
}

void CharacterSelect::ShowCarousel() {
    for (engine::GameObject* model : Characters)
        if (model) model->SetActive(false);
    // selectedChar must be a valid index here, which both callers ensure by returning on an empty
    // list and wrapping.
    if (engine::GameObject* model = Characters[selectedChar]) model->SetActive(true);
}

void CharacterSelect::ShowNotice(engine::GameObject* notice) {
    if (!notice) return;
    notice->SetActive(true);
    // The count tells showings apart. Shown at 0 s and again at 1 s, a notice has count 2 when the
    // first timer wakes at 2 s with 1, so that timer leaves it; the second hides it at 3 s.
    StartRoutine(HideNoticeLater(notice, ++noticeShowings_[notice]));
}

engine::Routine CharacterSelect::HideNoticeLater(engine::Ref<engine::GameObject> notice, int showing) {
    co_await engine::Seconds{NoticeSeconds};
    // A notice shown again meanwhile keeps its full two seconds.
    if (notice && showing == noticeShowings_[notice.Get()]) notice->SetActive(false);
}
