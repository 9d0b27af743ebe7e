/*
 * Works the game's menus as a person would, through taps on the input layer, and leaves steering
 * in the race to driver_. Tick asks a chain of handlers in a fixed order; one that returns true
 * has claimed the frame, and the rest are not asked. They share waitFrames_, the reading pause: a
 * handler that advances it also returns true, so it grows by at most one a frame, and a tap that
 * lands sets it back to zero. Tap refuses a button that something else covers, which leaves the
 * pause complete, so the press is tried again on the next frame.
 */
#include "app/game/Autoplay.h"

#include <algorithm>
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include "game/SaveController.h"
#include "race/actors/CharacterController.h"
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
#include "shell/RateUsView.h"
#include "shell/SkinUnlockView.h"
#include "shell/SkinsView.h"
#include "shell/StartView.h"
#include "shell/ViewController.h"

namespace {
// A person takes a moment to read a screen before pressing on.
constexpr int kReadingFrames = 45;
// A reward is paid a quarter of a second after its video closes; ten seconds without one is a video
// that never showed.
constexpr int kVideoGivenUpFrames = 600;
}  // namespace

void Autoplay::Tick() {
    if (ChooseCharacter()) return;
    GameController* game = GameController::Instance();
    if (!game) return;
    const GameState state = game->gameState;
    if (state == GameState::Race && game->gameRaceState == GameRaceState::Race) {
        driver_.Tick();
    } else {
        // Release returns at once when no finger is held, so calling it on every frame outside the
        // race costs nothing and still lifts the finger on the first one.
        driver_.Release();
    }
    if (state != GameState::Start && state != GameState::Score) {
        waitFrames_ = 0;
        return;
    }
    if (state == GameState::Score && BankRacePoints()) return;
    // Past the return above the state is Start or Score, so this is the score screen: it re-arms
    // both flags, and the next start screen may shop and buy once more.
    if (state != GameState::Start) boughtUpgrade_ = shoppedThisStart_ = false;
    if (ConfirmTasks()) return;
    if (state == GameState::Start && (TakeUpgradeTutorial() || Shop())) return;
    // Runs after Shop, which has its own answers for the rating and skin-bonus popups, and before
    // BuyUpgrade, which does not look for popups itself.
    if (CloseOtherPopup()) return;
    if (state == GameState::Start && BuyUpgrade()) return;
    // The count goes up before the test: with a pause of 45, calls 1 to 44 stop here and the 45th
    // presses.
    if (++waitFrames_ < kReadingFrames) return;
    PressStateButton(state == GameState::Start ? GameState::Race : GameState::Start);
}

// True for as long as a CharacterSelect exists, even with nothing to tap yet, so the rest of Tick
// stays out of that scene.
bool Autoplay::ChooseCharacter() {
    CharacterSelect* select = engine::FindObjectOfType<CharacterSelect>();
    if (!select) return false;
    // Frames spent here do not count towards the reading pause.
    if (select->loadingOperation() || select->Characters.empty() || !select->Characters.front()) return true;
    if (++waitFrames_ < kReadingFrames) return true;
    engine::Transform* button = select->Characters.front()->transform().Find("SelectButton");
    if (button && Tap(button->gameObject()->GetComponent<engine::Button>())) waitFrames_ = 0;
    return true;
}

// False once the points are collected, by the controller's word or the popup's, which lets Tick go
// on to the continue button. Until then it holds the frame.
bool Autoplay::BankRacePoints() {
    const ScoreController* score = ScoreController::Instance();
    ScoreDoubleView* popup = engine::FindObjectOfType<ScoreDoubleView>();
    if (!score || score->HasCollected() || (popup && popup->IsPointsCollected())) return false;
    const AdvertisementManager* ads = AdvertisementManager::Instance();
    // Nothing to press until the popup is up, while a video plays, or while doubled points count up.
    // A video that failed to show leaves its reward pending for good: after a while, collect.
    const bool showing = ads && ads->isShowingAds;
    // Counts frames in a row: a video on screen or a reward no longer pending puts it back to
    // zero.
    pendingFrames_ = popup && popup->IsRewardPending() && !showing ? pendingFrames_ + 1 : 0;
    // While the reward is pending waitFrames_ is held at zero, so the reading pause starts only
    // when pendingFrames_ reaches 600. The next tap then comes at 644, the 45th frame counted from
    // there.
    if (!popup || (popup->IsRewardPending() && pendingFrames_ < kVideoGivenUpFrames) ||
        popup->IsAnyCollectButtonPressed() || showing) {
        waitFrames_ = 0;
        return true;
    }
    if (++waitFrames_ < kReadingFrames) return true;
    // triedDouble_ is set by the first tap on the double button and not cleared in this class, so
    // after a video that never showed the choice falls to collect.
    const bool useVideo = !triedDouble_ && ads && ads->IsVideoAvailable();
    if (Tap(useVideo ? popup->doubleButton.Get() : popup->collectButton.Get())) {
        waitFrames_ = 0;
        if (useVideo) triedDouble_ = true;
    }
    return true;
}

// False also means there is nothing to buy, and Tick then moves on to the start button's pause.
bool Autoplay::BuyUpgrade() {
    UpgradeController* upgrades = UpgradeController::Instance();
    if (boughtUpgrade_ || !upgrades) return false;
    int cheapest = -1;
    for (int i = 0; i < static_cast<int>(upgrades->upgradeViews.size()); ++i)
        if (upgrades->CanPurchaseUpgrade(i) &&
            (cheapest < 0 || upgrades->GetUpgradePrice(i) < upgrades->GetUpgradePrice(cheapest)))
            cheapest = i;
    auto* view = cheapest < 0 ? nullptr : dynamic_cast<UpgradeView*>(upgrades->upgradeViews[cheapest].Get());
    // Finding nothing to buy also sets the flag, so the prices are not searched again until a
    // score screen clears it.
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

namespace {
// Any missing link, from the view to the button, gives null, which Tap turns into a plain false.
engine::Button* PanelButton(const engine::Component* view, const char* name) {
    engine::Transform* panel = view ? view->transform().Find("Panel") : nullptr;
    engine::Transform* found = panel ? panel->Find(name) : nullptr;
    return found ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
}
}  // namespace

// True claims the frame for a popup, the skins screen or the pause before entering it.
bool Autoplay::Shop() {
    const ViewController* views = ViewController::Instance();
    if (!views) return false;
    // Popups that cover the start button get an answer first.
    if (views->IsPopupViewActive(PopupViewState::RateUs)) {
        if (++waitFrames_ >= kReadingFrames &&
            Tap(PanelButton(engine::FindObjectOfType<RateUsView>(), "LaterButton")))
            waitFrames_ = 0;
        return true;
    }
    if (views->IsPopupViewActive(PopupViewState::SkinUnlock)) {
        SkinUnlockView* bonus = engine::FindObjectOfType<SkinUnlockView>();
        if (++waitFrames_ >= kReadingFrames && bonus && Tap(bonus->equipButton)) waitFrames_ = 0;
        return true;
    }
    // Must come before the shoppedThisStart_ test: the flag is already set when the skins screen
    // opens, and the visit still has to be played to its close button.
    if (SkinsView* skins = engine::FindObjectOfType<SkinsView>()) return ShopInSkinsScreen(*skins);
    if (shoppedThisStart_ || views->CurrentPopupViewState() != PopupViewState::None || !WantsToShop())
        return false;
    if (++waitFrames_ < kReadingFrames) return true;
    StartView* start = engine::FindObjectOfType<StartView>();
    engine::Transform* entry = start ? start->transform().Find("SkinsButton") : nullptr;
    if (entry && Tap(entry->gameObject()->GetComponent<engine::Button>())) {
        waitFrames_ = 0;
        shoppedThisStart_ = true;
    }
    return true;
}

// Makes one choice per reading pause and is called again while the screen is open, so it goes on
// buying until nothing can be pressed, then closes. The animation test comes first, so its frames
// do not advance the pause.
bool Autoplay::ShopInSkinsScreen(SkinsView& skins) {
    if (skins.IsSkinUnlockAnimationActive() || ++waitFrames_ < kReadingFrames) return true;
    engine::Button* choice = nullptr;
    if (skins.unlockButton && skins.unlockButton->IsInteractable()) choice = skins.unlockButton;
    // An unlock button that can be pressed goes before the tubes; otherwise the first slot that is
    // still locked and can be pressed is taken.
    for (const TubeTextureContainer& slot : skins.tubeTextureContainers)
        if (!choice && slot.Button && slot.Button->IsInteractable() && slot.LockedContainer &&
            slot.LockedContainer->activeSelf())
            choice = slot.Button;
    if (!choice) choice = PanelButton(&skins, "CloseButton");
    if (Tap(choice)) waitFrames_ = 0;
    return true;
}

// Checks the purchase before the visit, so the bot does not open the skins screen with too few
// trophies for anything it would buy there.
bool Autoplay::WantsToShop() {
    const CharacterController* registry = CharacterController::Instance();
    const ScoreController* score = ScoreController::Instance();
    if (!registry || !score || registry->PlayerSkins().empty()) return false;
    const int trophies = score->TotalTrophies();
    if (trophies >= SkinsView::skinCost && !registry->AllUnlockableSkinsUnlocked()) return true;
    // Keeps a saved index inside the list: 7 with five skins becomes 4. The empty test above is
    // needed, as std::clamp is undefined when the upper bound, here -1, is below the lower one.
    const int skin = std::clamp(SaveController::GetDefaultSkinIndex(), 0,
                                static_cast<int>(registry->PlayerSkins().size()) - 1);
    const PlayerSkin& saved = registry->PlayerSkins()[skin];
    for (int tube = 1; tube < static_cast<int>(saved.TubePrices.size()); ++tube)
        if (!SaveController::IsSkinTubeUnlocked(skin, tube) && trophies >= saved.TubePrices[tube])
            return true;
    return false;
}

bool Autoplay::ConfirmTasks() {
    TasksView* tasks = engine::FindObjectOfType<TasksView>();
    if (!tasks) return false;
    engine::Button* next = tasks->nextButton.Get();
    // The popup is open but its button is not ready or was already pressed: hold the frame, so
    // that nothing under the popup is tapped.
    if (!next || !next->gameObject()->activeInHierarchy() || tasks->isNextButtonPressed) return true;
    if (++waitFrames_ < kReadingFrames) return true;
    if (Tap(next)) waitFrames_ = 0;
    return true;
}

bool Autoplay::TakeUpgradeTutorial() {
    UpgradeTutorialView* hint = engine::FindObjectOfType<UpgradeTutorialView>();
    // A hint that is fading out no longer holds the frame, so the handlers after it get their
    // turn.
    if (!hint || hint->IsFadingOut()) return false;
    // A popup over the hint (the rating prompt after a win) is answered first, or its button is never
    // reached.
    const ViewController* views = ViewController::Instance();
    if (views && views->CurrentPopupViewState() != PopupViewState::None) return false;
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
    // These two have handlers of their own, BankRacePoints and ConfirmTasks, which press
    // particular buttons rather than a close button.
    if (open == PopupViewState::None || open == PopupViewState::DoublePoints || open == PopupViewState::Tasks)
        return false;
    if (++waitFrames_ < kReadingFrames) return true;
    // The skin bonus after a race's daily skin leads on to the next race.
    if (open == PopupViewState::SkinUnlock) {
        SkinUnlockView* bonus = engine::FindObjectOfType<SkinUnlockView>();
        if (bonus && Tap(bonus->equipButton)) waitFrames_ = 0;
        return true;
    }
    // A close button that is covered fails its Tap and the search goes on; the break keeps it to
    // one click a frame.
    for (PopupAction* action : engine::FindObjectsOfType<PopupAction>())
        if (action->gameObject()->name == "CloseButton" &&
            Tap(action->gameObject()->GetComponent<engine::Button>())) {
            waitFrames_ = 0;
            break;
        }
    return true;
}

// If no button takes the tap, waitFrames_ stays as it is and the next frame tries again without a
// new pause.
void Autoplay::PressStateButton(GameState target) {
    for (GameStateAction* action : engine::FindObjectsOfType<GameStateAction>()) {
        if (action->gameState != target || !action->button()) continue;
        // A button under a popup cannot be reached; another one may be.
        if (!Tap(action->button())) continue;
        waitFrames_ = 0;
        return;
    }
}

// True means the click was handed to the input layer, not that the button has acted on it yet.
// Callers may pass null.
bool Autoplay::Tap(engine::Button* button) {
    auto* input = dynamic_cast<engine::ScriptedInput*>(engine::Input::Backend());
    auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!input || !rect) return false;
    const engine::Vector2 centre = rect->ScreenRect().center();
    // Asks which button a click at this point would hit, so a popup lying over the button makes
    // the tap fail instead of pressing the wrong thing.
    if (engine::EventSystem::ButtonAt(centre) != button) return false;
    input->Click(centre);
    return true;
}
