/*
 * Fills the popup for a newly drawn skin and pays out its bonus. Enabling it dresses the preview
 * character in the skin the registry unlocked last. Both equip buttons end in GrantAndReload,
 * which adds the points and loads the scene again; the larger bonus waits for a rewarded video
 * first. Closing grants nothing: it moves on from the score state, or goes back to the skins popup
 * if that is open. rewardPending_ is shared between the larger button and the video's callbacks.
 */
#include "shell/SkinUnlockView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameStateSwitch.h"
#include "game/SaveController.h"
#include "race/actors/Character.h"
#include "race/actors/CharacterController.h"
#include "race/actors/PlayerController.h"
#include "services/AdvertisementManager.h"
#include "shell/GameController.h"
#include "shell/ViewController.h"

void SkinUnlockView::OnEnable() {
    rewardPending_ = false;
    UpdateView();
    const GameController* game = GameController::Instance();
    if (game && game->gameState == GameState::Score)
        for (auto& view : disabledViews)
            if (view) view->FadeOut(true);
}

void SkinUnlockView::UpdateView() {
    CharacterController* registry = CharacterController::Instance();
    if (!registry || registry->PlayerSkins().empty()) return;
    const auto& skins = registry->PlayerSkins();
    // The clamp keeps the index inside the list: with 8 skins, -1 becomes 0 and 9 becomes 7. It
    // needs the empty check above, since an upper bound of -1 would lie below the lower one.
    const int won =
        std::clamp(registry->lastUnlockedCharacterSkinIndex(), 0, static_cast<int>(skins.size()) - 1);
    if (skinNameText) skinNameText->text = skins[static_cast<size_t>(won)].Name;
    if (!skinCharacter) return;
    if (const PlayerController* player = PlayerController::Instance())
        skinCharacter->SetRider(player->ChosenRider());
    registry->ChangeCharacterSkin(
        skinCharacter, skins[static_cast<size_t>(won)].Initialize(0, false, registry->IronTubeMaterial()),
        false);
}

void SkinUnlockView::Update() {
    ViewController* views = ViewController::Instance();
    const GameController* game = GameController::Instance();
    if (!views || !game || views->CurrentPopupViewState() != PopupViewState::SkinUnlock ||
        !engine::Input::GetKeyDown(engine::KeyCode::Escape))
        return;
    if (game->gameState == GameState::Start)
        views->HidePopupView(PopupViewState::SkinUnlock, PopupViewState::Skins);
    else if (game->gameState == GameState::Score)
        CloseButtonPressed();
}

void SkinUnlockView::EquipButtonPressed() {
    if (AdvertisementManager* ads = AdvertisementManager::Instance(); ads && ads->IsInterstitialAvailable())
        ads->ShowInterstitialAds();
    GrantAndReload(equipPoints);
}

void SkinUnlockView::EquipButtonPressedx5() {
    AdvertisementManager* ads = AdvertisementManager::Instance();
    if (!ads || !ads->IsVideoAvailable()) {
        // With no video to show, the press still pays, but only the plain 1000 points.
        GrantAndReload(equipPoints);
        return;
    }
    // One video pays once, however often the button is pressed while it plays.
    if (rewardPending_) return;
    rewardPending_ = true;
    // The callbacks run later, so they hold a Ref and test it before touching the view.
    engine::Ref<SkinUnlockView> self(this);
    ads->ShowRewardedAds(
        [self] {
            if (self) self->GrantAndReload(equipPointsx5);
        },
        [self] {
            // Frees the button for another try. The paying callback leaves the flag set, because
            // the scene reload follows and OnEnable clears it anyway.
            if (self) self->rewardPending_ = false;
        });
}

void SkinUnlockView::CloseButtonPressed() {
    const GameController* game = GameController::Instance();
    if (game && game->gameState == GameState::Score) {
        if (closeAction) closeAction->SwitchGameState();
        return;
    }
    // Over the skins screen the popup state must go back to it, or the next back key would find a stale one.
    ViewController* views = ViewController::Instance();
    if (views && views->IsPopupViewActive(PopupViewState::Skins))
        views->HidePopupView(PopupViewState::SkinUnlock, PopupViewState::Skins);
    else
        FadeOut(true);
}

void SkinUnlockView::GrantAndReload(int points) {
    // Points go in before the scene is loaded again. Without an active scene the main scene's
    // index is used instead.
    SaveController::AddPoints(points);
    const engine::Scene* active = engine::SceneManager::GetActiveScene();
    engine::SceneManager::LoadScene(active ? active->buildIndex() : GameController::MainSceneIndexOffset,
                                    engine::LoadSceneMode::Single);
    engine::Time::SetTimeScale(1.0f);
}
