#include "app/game/Autoplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "race/actors/CharacterSelect.h"
#include "race/progress/ScoreController.h"
#include "race/progress/UpgradeController.h"
#include "race/screens/ScoreDoubleView.h"
#include "race/screens/TasksView.h"
#include "race/screens/UpgradeTutorialView.h"
#include "race/screens/UpgradeView.h"
#include "services/AdvertisementManager.h"
#include "shell/GameController.h"
#include "shell/GameStateAction.h"
#include "shell/PopupAction.h"
#include "shell/ViewController.h"

namespace {
// A person takes a moment to read a screen before pressing on.
constexpr int kReadingFrames = 45;
}  // namespace

void Autoplay::Tick() {
    if (ChooseCharacter()) return;
    GameController* game = GameController::Instance();
    if (!game) return;
    const GameState state = game->gameState;
    if (state == GameState::Race && game->gameRaceState == GameRaceState::Race) {
        driver_.Tick();
    } else {
        driver_.Release();
    }
    if (state != GameState::Start && state != GameState::Score) {
        waitFrames_ = 0;
        return;
    }
    if (state == GameState::Score && BankRacePoints()) return;
    if (ConfirmTasks() || CloseOtherPopup() || (state == GameState::Start && TakeUpgradeTutorial())) return;
    if (state != GameState::Start) boughtUpgrade_ = false;
    if (state == GameState::Start && BuyUpgrade()) return;
    if (++waitFrames_ < kReadingFrames) return;
    PressStateButton(state == GameState::Start ? GameState::Race : GameState::Start);
}

bool Autoplay::ChooseCharacter() {
    CharacterSelect* select = engine::FindObjectOfType<CharacterSelect>();
    if (!select) return false;
    if (select->loadingOperation() || select->Characters.empty() || !select->Characters.front()) return true;
    if (++waitFrames_ < kReadingFrames) return true;
    engine::Transform* button = select->Characters.front()->transform().Find("SelectButton");
    if (button && Tap(button->gameObject()->GetComponent<engine::Button>())) waitFrames_ = 0;
    return true;
}

bool Autoplay::BankRacePoints() {
    const ScoreController* score = ScoreController::Instance();
    ScoreDoubleView* popup = engine::FindObjectOfType<ScoreDoubleView>();
    if (!score || score->HasCollected() || (popup && popup->IsPointsCollected())) return false;
    const AdvertisementManager* ads = AdvertisementManager::Instance();
    // Nothing to press until the popup is up, while a video plays, or while doubled points count up.
    if (!popup || popup->IsRewardPending() || popup->IsAnyCollectButtonPressed() ||
        (ads && ads->isShowingAds)) {
        waitFrames_ = 0;
        return true;
    }
    if (++waitFrames_ < kReadingFrames) return true;
    const bool useVideo = !triedDouble_ && ads && ads->IsVideoAvailable();
    if (Tap(useVideo ? popup->doubleButton.Get() : popup->collectButton.Get())) {
        waitFrames_ = 0;
        if (useVideo) triedDouble_ = true;
    }
    return true;
}

bool Autoplay::BuyUpgrade() {
    UpgradeController* upgrades = UpgradeController::Instance();
    if (boughtUpgrade_ || !upgrades) return false;
    int cheapest = -1;
    for (int i = 0; i < static_cast<int>(upgrades->upgradeViews.size()); ++i)
        if (upgrades->CanPurchaseUpgrade(i) &&
            (cheapest < 0 || upgrades->GetUpgradePrice(i) < upgrades->GetUpgradePrice(cheapest)))
            cheapest = i;
    UpgradeView* view = cheapest < 0 ? nullptr : upgrades->upgradeViews[cheapest].Get();
    if (!view) {
        boughtUpgrade_ = true;
        return false;
    }
    if (++waitFrames_ < kReadingFrames) return true;
    if (Tap(view->upgradeButton)) {
        waitFrames_ = 0;
        boughtUpgrade_ = true;
    }
    return true;
}

bool Autoplay::ConfirmTasks() {
    TasksView* tasks = engine::FindObjectOfType<TasksView>();
    if (!tasks) return false;
    engine::Button* next = tasks->nextButton.Get();
    if (!next || !next->gameObject()->activeInHierarchy() || tasks->isNextButtonPressed) return true;
    if (++waitFrames_ < kReadingFrames) return true;
    if (Tap(next)) waitFrames_ = 0;
    return true;
}

bool Autoplay::TakeUpgradeTutorial() {
    UpgradeTutorialView* hint = engine::FindObjectOfType<UpgradeTutorialView>();
    if (!hint || hint->IsFadingOut()) return false;
    engine::Transform* button = hint->transform().Find("TutorialUpgradeButton");
    if (!button) return false;
    if (++waitFrames_ < kReadingFrames) return true;
    if (Tap(button->gameObject()->GetComponent<engine::Button>())) waitFrames_ = 0;
    return true;
}

bool Autoplay::CloseOtherPopup() {
    const ViewController* views = ViewController::Instance();
    if (!views) return false;
    const PopupViewState open = views->CurrentPopupViewState();
    if (open == PopupViewState::None || open == PopupViewState::DoublePoints || open == PopupViewState::Tasks)
        return false;
    if (++waitFrames_ < kReadingFrames) return true;
    for (PopupAction* action : engine::FindObjectsOfType<PopupAction>())
        if (action->gameObject()->name == "CloseButton" &&
            Tap(action->gameObject()->GetComponent<engine::Button>())) {
            waitFrames_ = 0;
            break;
        }
    return true;
}

void Autoplay::PressStateButton(GameState target) {
    for (GameStateAction* action : engine::FindObjectsOfType<GameStateAction>()) {
        if (action->gameState != target || !action->button()) continue;
        // A button under a popup cannot be reached; another one may be.
        if (!Tap(action->button())) continue;
        waitFrames_ = 0;
        return;
    }
}

bool Autoplay::Tap(engine::Button* button) {
    auto* input = dynamic_cast<engine::ScriptedInput*>(engine::Input::Backend());
    auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!input || !rect) return false;
    const engine::Vector2 centre = rect->ScreenRect().center();
    if (engine::EventSystem::ButtonAt(centre) != button) return false;
    input->Click(centre);
    return true;
}
