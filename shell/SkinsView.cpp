/*
 * Runs the skins popup: browsing, buying, the unlock animation and putting the choice on the
 * player. Input changes selectedIndex or tubeIndices, and UpdateView then redraws the screen from
 * those two, the trophy balance and the registry. Purchases write to the save at once, while the
 * worn skin and tube are saved only by SelectSkin or SetIronTube. Three routines work beside this:
 * the iron tube countdown, the trophy counter and the unlock animation, which locks the buttons
 * until it ends. OnEnable must run first, as it sizes tubeIndices and collects the buttons.
 */
#include "shell/SkinsView.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/SaveController.h"
#include "race/actors/Character.h"
#include "race/actors/CharacterController.h"
#include "race/actors/PlayerController.h"
#include "race/actors/RiderLook.h"
#include "race/actors/RiderMesh.h"
#include "race/progress/FormatUtility.h"
#include "race/progress/ScoreController.h"
#include "race/progress/UpgradeController.h"
#include "race/screens/PulsingButtonAnimator.h"
#include "race/screens/UIParticleSystem.h"
#include "services/AdvertisementManager.h"
#include "services/AudioController.h"
#include "services/SendDeltaEvent.h"
#include "shell/GameController.h"
#include "shell/ViewController.h"

namespace {

// Dereferences without a check, so callers must know the registry exists. SkinCount() being above
// zero proves it, because that returns 0 when there is no registry.
CharacterController& Registry() {
    return *CharacterController::Instance();
}

// Reads the live balance from the score controller and falls back to the saved count when there is
// none.
int Trophies() {
    const ScoreController* score = ScoreController::Instance();
    return score ? score->TotalTrophies() : SaveController::GetTrophyCount();
}

bool AllSkinsUnlocked() {
    const GameController* game = GameController::Instance();
    return game && game->GameSettings().AllSkinsUnlocked;
}

void PlayClick() {
    if (AudioController* audio = AudioController::Instance()) audio->PlaySound(SoundType::UIClick, 1.0f);
}

// Being no template, this overload wins for a GameObject pointer; other pointers take the template
// below, which goes through gameObject(). Both accept null, so unassigned widgets are skipped.
void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

template <class T>
void SetActive(T* component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

}  // namespace

namespace {

// Name used in shop events. An index beyond the name table becomes its number, so 42 in a shorter
// table gives "42".
std::string SkinName(int index) {
    constexpr int count = static_cast<int>(std::size(CharacterController::skinNames));
    return index >= 0 && index < count ? CharacterController::skinNames[index] : std::to_string(index);
}

}  // namespace

void SkinsView::OnEnable() {
    SetActive(skinUICamera, true);
    SetActive(skinCharacter, true);
    if (UpgradeController* upgrades = UpgradeController::Instance()) upgrades->ShowUpgradeViews(false, false);
    for (auto& view : disabledViews)
        if (view) view->FadeOut(true);
    // One entry per skin and none for the iron tube, so tubeIndices must not be read while
    // selectedIndex equals SkinCount().
    tubeIndices.assign(SkinCount(), 0);
    for (UIParticleSystem* particles : bottomUIParticles)
        if (particles) particles->EmitContinuous();
    if (centerUIParticles) centerUIParticles->EmitContinuous();

    // The inner max keeps the upper bound at 0 when no skins are registered, where SkinCount() - 1
    // would be -1 and the clamp invalid. The next lines then still need the empty check before
    // indexing.
    defaultIndex = std::clamp(SaveController::GetDefaultSkinIndex(), 0, std::max(0, SkinCount() - 1));
    selectedIndex = defaultIndex;
    if (!tubeIndices.empty()) tubeIndices[selectedIndex] = SaveController::GetDefaultSkinTubeIndex();
    // The rider is the one the player chose; only the outfit and tube change here.
    if (skinCharacter && playerCharacter) skinCharacter->SetRider(playerCharacter->Rider());
    if (riderNameText) {
        // The rider on the preview is named first; without one, the name comes from the stored
        // choice.
        const auto& rider = skinCharacter ? skinCharacter->Rider() : std::optional<RiderLook>();
        riderNameText->text =
            "Your rider: " + (rider ? rider->name : RiderLook::Of(RiderLook::Chosen()).name);
    }
    // Collected on each opening, so that the unlock animation can lock this same set and later
    // restore it by position.
    selectables = gameObject()->GetComponentsInChildren<engine::Button>(true);
    isSkinUnlockAnimationActive = false;
    StartRoutine(IronTubeTimer());
    UpdateView();
    if (backgroundImage) backgroundImage->sprite = normalBackground;
}

void SkinsView::OnDisable() {
    SetActive(skinUICamera, false);
    SetActive(skinCharacter, false);
    if (UpgradeController* upgrades = UpgradeController::Instance()) upgrades->ShowUpgradeViews(true, true);
    for (auto& view : disabledViews)
        if (view) view->Enable(false);
    for (UIParticleSystem* particles : bottomUIParticles)
        if (particles) particles->StopEmittingContinuous();
    if (centerUIParticles) centerUIParticles->StopEmittingContinuous();
    // Closing in the middle of the unlock animation stops its routine before it can unlock the
    // buttons, so that is done here, while the flag still tells that they are locked.
    if (isSkinUnlockAnimationActive) SetSelectablesInteractable(true);
    isSkinUnlockAnimationActive = false;
    StopAllRoutines();
}

void SkinsView::Update() {
    const GameController* game = GameController::Instance();
    ViewController* views = ViewController::Instance();
    if (!game || !views || game->gameState != GameState::Start || isSkinUnlockAnimationActive) return;
    const bool current = views->CurrentPopupViewState() == PopupViewState::Skins ||
                         views->IsPopupViewActive(PopupViewState::Skins);
    // As the frame began: the back key that just left the bonus popup does not also close this one.
    if (current && !views->IsPopupViewActive(PopupViewState::SkinUnlock) &&
        views->PopupViewStateAtFrameStart() != PopupViewState::SkinUnlock &&
        engine::Input::GetKeyDown(engine::KeyCode::Escape))
        CloseButtonClicked();
}

int SkinsView::SkinCount() const {
    const CharacterController* registry = CharacterController::Instance();
    return registry ? static_cast<int>(registry->PlayerSkins().size()) : 0;
}

bool SkinsView::IsIronTubeEntry() const {
    // The iron tube sits one past the last skin: with 8 skins, indices 0 to 7 are skins and 8 is
    // the iron tube.
    return selectedIndex == SkinCount();
}

// A skin counts as owned if it is free from the start, unlocked in the save, or opened by the game
// setting. The iron tube's index is out of range here and gives false.
bool SkinsView::IsSkinOwned(int skin) const {
    if (skin < 0 || skin >= SkinCount()) return false;
    return Registry().PlayerSkins()[skin].AlwaysUnlocked || SaveController::IsSkinUnlocked(skin) ||
           AllSkinsUnlocked();
}

// The skin must be a valid index, as it is not checked here. A skin that is free from the start
// brings only its tube 0 with it; the others need an unlock or the game setting.
bool SkinsView::IsTubeOwned(int skin, int tube) const {
    return SaveController::IsSkinTubeUnlocked(skin, tube) ||
           (tube == 0 && Registry().PlayerSkins()[skin].AlwaysUnlocked) || AllSkinsUnlocked();
}

PlayerSkin SkinsView::PreviewSkin() const {
    const auto& skins = Registry().PlayerSkins();
    // The iron tube has no outfit of its own, so it is shown with the default skin. This branch
    // also keeps the line below from indexing past both lists.
    if (IsIronTubeEntry()) return skins[defaultIndex].Initialize(0, true, Registry().IronTubeMaterial());
    return skins[selectedIndex].Initialize(tubeIndices[selectedIndex], false, Registry().IronTubeMaterial());
}

void SkinsView::ShowOnPreview(const PlayerSkin& skin, bool ironTube) {
    if (skinCharacter) Registry().ChangeCharacterSkin(skinCharacter, skin, ironTube);
}

void SkinsView::UpdateView() {
    // An empty list would make the indexing below invalid, so nothing is drawn until skins are
    // registered.
    if (SkinCount() == 0 || !CharacterController::Instance()) return;
    const bool ironTube = IsIronTubeEntry();
    ShowOnPreview(PreviewSkin(), ironTube);
    const bool skinOwned = !ironTube && IsSkinOwned(selectedIndex);
    // Must come before the select button is set further down: it puts that button into its enabled
    // state, and the ownership check then narrows it for skins.
    SetIronTubeView(ironTube);

    const int trophies = Trophies();
    if (unlockButton) {
        // Needs both the 100 trophies and at least one skin left to draw; the pulse follows the
        // same condition.
        unlockButton->interactable = trophies >= skinCost && !Registry().AllUnlockableSkinsUnlocked();
        if (unlockButtonPulsingAnimator) {
            if (unlockButton->interactable)
                unlockButtonPulsingAnimator->StartPulsing();
            else
                unlockButtonPulsingAnimator->StopPulsing();
        }
    }
    UpdateTubeSlots(ironTube, skinOwned, trophies);

    // With 8 skins and the iron tube there are 9 entries, so index 0 reads "1/9" and the iron tube
    // "9/9".
    const int entries = SkinCount() + (isIronTubeIncluded ? 1 : 0);
    if (selectedIndexText)
        selectedIndexText->text = std::to_string(selectedIndex + 1) + "/" + std::to_string(entries);
    if (!ironTube) {
        SetActive(selectButtonText, skinOwned);
        SetActive(selectButtonLockImage, !skinOwned);
        if (selectButton) selectButton->interactable = skinOwned;
    }
    if (trophiesText) trophiesText->text = std::to_string(trophies);
    if (skinNameText)
        skinNameText->text = ironTube ? "Iron tube" : Registry().PlayerSkins()[selectedIndex].Name;
    if (backgroundImage) backgroundImage->sprite = ironTube ? specialBackground : normalBackground;
    const engine::Color sun = ironTube ? specialRisingSunColor : normalRisingSunColor;
    if (risingSunImage) risingSunImage->color = sun;
    if (centerUIParticles) centerUIParticles->ChangeParticleSystemColor(sun);
}

void SkinsView::UpdateTubeSlots(bool ironTube, bool skinOwned, int trophies) {
    for (int i = 0; i < static_cast<int>(tubeTextureContainers.size()); ++i) {
        TubeTextureContainer& slot = tubeTextureContainers[i];
        if (slot.RectTransform) slot.RectTransform->gameObject()->SetActive(!ironTube);
        if (ironTube) continue;
        const PlayerSkin& skin = Registry().PlayerSkins()[selectedIndex];
        // A skin may have fewer tubes than there are slots, and the surplus slots are hidden. With
        // two tubes, slots 0 and 1 show and slot 2 does not.
        const bool exists = i < static_cast<int>(skin.TubeMaterials.size());
        if (slot.RectTransform) slot.RectTransform->gameObject()->SetActive(exists);
        if (!exists) continue;
        const bool owned = IsTubeOwned(selectedIndex, i);
        // A tube without a listed price costs 0.
        const int price = i < static_cast<int>(skin.TubePrices.size()) ? skin.TubePrices[i] : 0;
        // A tube can be bought only for an owned skin. At a price of 30, a balance of 25 leaves
        // the slot locked, while 30 is enough.
        const bool pressable = owned || (skinOwned && trophies >= price);
        if (slot.TubeMaterial) ShowTube(slot, skin.TubeMaterials[i].color, owned, pressable);
        // The tube in use gets full size and the others the reduced one, 0.8 by default.
        const float scale = owned && tubeIndices[selectedIndex] == i ? 1.0f : selectedTubeMaterialButtonSize;
        if (slot.RectTransform)
            slot.RectTransform->transform().localScale = engine::Vector3(scale, scale, scale);
        if (slot.Button) slot.Button->interactable = pressable;
        SetActive(slot.LockedContainer, !owned);
        if (slot.PriceText) slot.PriceText->text = i == 0 ? "" : std::to_string(price);
    }
}

void SkinsView::ShowTube(TubeTextureContainer& slot, const engine::Color& colour, bool owned,
                         bool pressable) {
    // The colour goes into the mesh itself, so it is built again only when the slot has none or
    // must show another colour. Trophy or ownership changes touch just the tint below. The caller
    // has checked that TubeMaterial is not null.
    if (!slot.TubeMaterial->mesh || slot.shownColour != colour) {
        slot.TubeMaterial->mesh = RiderMesh::BuildTube(colour);
        slot.shownColour = colour;
    }
    // Owned in its own colours, for sale a shade darker, out of reach dark: the state reads without words.
    const float shade = owned ? 1.0f : pressable ? 0.72f : 0.38f;
    slot.TubeMaterial->color = engine::Color(shade, shade, shade, 1.0f);
}

void SkinsView::SetIronTubeView(bool ironTube) {
    // Starts from the look of an owned skin, with text shown, lock hidden and button enabled.
    // UpdateView corrects this for a locked skin.
    SetActive(selectButtonText, true);
    SetActive(selectButtonLockImage, false);
    if (selectButton) {
        selectButton->interactable = true;
        selectButton->gameObject()->SetActive(true);
    }
    if (watchAndTryButton) watchAndTryButton->interactable = Registry().IsIronTubeAvailable();
    CheckWatchAndTryState();
    SetActive(watchAndTryButton, ironTube);
    SetActive(ironTubeText, ironTube);
    SetActive(selectButton, !ironTube);
    if (skinCharacter) {
        engine::Transform& t = skinCharacter->transform();
        // Raises the preview from -0.5 to -0.2 for the iron tube and keeps its x. Both values are
        // absolute, so repeated redraws do not add up.
        t.localPosition = engine::Vector3(t.localPosition->x, ironTube ? -0.2f : -0.5f, 10.0f);
    }
}

void SkinsView::CheckWatchAndTryState() {
    const engine::DateTime now = engine::DateTime::Now();
    // Time left until the next midnight, refreshed even when there is no registry to ask.
    ironTubeTime = now.Date().AddDays(1) - now;
    if (!CharacterController::Instance()) return;
    const bool available = Registry().IsIronTubeAvailable();
    SetActive(watchAndTryTextContainer, available);
    SetActive(watchAndTryTimerText, !available);
    if (!available && watchAndTryTimerText) {
        // Whole seconds are split into hours, minutes and seconds. At 22:30:15 there are 5385
        // left: 5385 / 3600 is 1, 5385 / 60 % 60 is 29 and 5385 % 60 is 45, so the parts are 1, 29
        // and 45.
        const int64_t seconds = ironTubeTime.Ticks() / engine::TimeSpan::kTicksPerSecond;
        watchAndTryTimerText->text = FormatUtility::DoubleDigitTime(static_cast<int>(seconds / 3600),
                                                                    static_cast<int>(seconds / 60 % 60),
                                                                    static_cast<int>(seconds % 60));
    }
}

// Has no end of its own; OnDisable stops it with the other routines. Checking once a second also
// brings the offer back while the popup stays open.
engine::Routine SkinsView::IronTubeTimer() {
    while (true) {
        CheckWatchAndTryState();
        co_await engine::RealtimeSeconds{1.0f};
    }
}

void SkinsView::MoveIndex(int next) {
    // The last index depends on whether the iron tube takes part: with 8 skins it is 8 with it and
    // 7 without. Stepping back from 0 lands there, and stepping on from there returns to 0.
    const int last = isIronTubeIncluded ? SkinCount() : SkinCount() - 1;
    // Only the sign counts: a positive value moves one entry forward, zero or a negative one moves
    // one back.
    selectedIndex += next > 0 ? 1 : -1;
    if (selectedIndex < 0) selectedIndex = last;
    if (selectedIndex > last) selectedIndex = 0;
    UpdateView();
    PlayClick();
}

void SkinsView::SetTubeIndex(int index) {
    if (IsIronTubeEntry() || index < 0) return;
    const PlayerSkin& skin = Registry().PlayerSkins()[selectedIndex];
    if (index >= static_cast<int>(skin.TubeMaterials.size())) return;
    // The slot is only pressable when owned or affordable; a press that slips past that buys nothing.
    const bool owned = IsTubeOwned(selectedIndex, index);
    const int price = index < static_cast<int>(skin.TubePrices.size()) ? skin.TubePrices[index] : 0;
    if (!owned && (!IsSkinOwned(selectedIndex) || Trophies() < price)) return;
    if (AdvertisementManager* ads = AdvertisementManager::Instance(); ads && ads->IsInterstitialAvailable())
        ads->ShowInterstitialAds();
    // Taken before paying, because the shop event and the running counter both need the old
    // balance.
    const int previous = Trophies();
    if (!SaveController::IsSkinTubeUnlocked(selectedIndex, index) && previous >= price) {
        SaveController::SaveUnlockedSkin(selectedIndex, index);
        if (ScoreController* score = ScoreController::Instance()) score->RemoveTotalTrophies(price);
        const int now = Trophies();
        // The balance reported is rebuilt as price plus what is left: paying 30 out of 130 leaves
        // 100 and reports 130.
        SendDeltaEvent::GameTransaction(
            "trophies", price, "skin_" + std::to_string(selectedIndex) + "_tube_" + std::to_string(index), 1,
            "skin_tube", price + now, "shop");
        SendDeltaEvent::LogVisitShop("buy", "premiumCurrency", previous, price,
                                     "skin_" + SkinName(selectedIndex) + "_tube_" + std::to_string(index),
                                     "skin button", "main screen", "");
        StartRoutine(CountTrophiesDown(price, previous));
    }
    // Remembers the tube for this skin while the popup is open. It becomes the saved default only
    // through SelectSkin.
    tubeIndices[selectedIndex] = index;
    UpdateView();
    PlayClick();
}

void SkinsView::UnlockRandomSkin() {
    const int previous = Trophies();
    // A second draw is refused while the animation runs; it would record the locked buttons as
    // their normal state.
    if (previous < skinCost || isSkinUnlockAnimationActive) return;
    const int unlocked = Registry().UnlockRandomSkin(false);
    // A negative result means no skin was drawn, so this leaves before any trophies are taken.
    if (unlocked < 0) return;
    // Moves the carousel to the new skin now, so the redraw at the end of the animation shows it.
    selectedIndex = unlocked;
    if (ScoreController* score = ScoreController::Instance()) score->RemoveTotalTrophies(skinCost);
    SendDeltaEvent::GameTransaction("trophies", skinCost, "skin_" + std::to_string(unlocked), 1, "skin",
                                    previous, "shop");
    SendDeltaEvent::LogVisitShop("buy", "premiumCurrency", previous, skinCost, "skin_" + SkinName(unlocked),
                                 "skin button", "main screen", "");
    StartRoutine(CountTrophiesDown(skinCost, previous));
    StartRoutine(UnlockAnimation(unlocked));
    PlayClick();
    if (unlockButtonPulsingAnimator) unlockButtonPulsingAnimator->StopPulsing();
}

engine::Routine SkinsView::CountTrophiesDown(int count, int initial) {
    float elapsed = 0.0f;
    while (elapsed < 1.0f) {
        const float t = std::clamp(elapsed, 0.0f, 1.0f);
        // Falls evenly over one second: from 130 with 100 to pay, the text reads 105 after a
        // quarter and 80 halfway. The balance itself was already reduced, so only the text moves.
        if (trophiesText) trophiesText->text = std::to_string(static_cast<int>(initial + t * -count));
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
    }
    // The loop leaves before t reaches 1, so the exact end value is written here.
    if (trophiesText) trophiesText->text = std::to_string(initial - count);
}

engine::Routine SkinsView::UnlockAnimation(int unlockedSkin) {
    const int count = SkinCount();
    // With a single skin, avoiding repeats is impossible: (0 + 1) % 1 is 0 again.
    if (count <= 1) {
        engine::Log::Error(
            "Tried to play skin unlock animation, but there are too few player skins available!");
        co_return;
    }
    isSkinUnlockAnimationActive = true;
    SetSelectablesInteractable(false);
    std::array<int, unlockAnimationIntervals.size()> sequence{};
    // Starting from the won skin keeps the first picture from giving it away.
    int before = unlockedSkin;
    for (size_t i = 0; i + 1 < sequence.size(); ++i) {
        int drawn = engine::Random::Range(0, count);
        // Moves a repeat on to the next skin, so each draw differs from the one before it. With 5
        // skins, drawing 4 twice in a row turns the second into 0.
        if (drawn == before) drawn = (drawn + 1) % count;
        sequence[i] = before = drawn;
    }
    sequence.back() = unlockedSkin;

    engine::Transform* preview = skinCharacter ? &skinCharacter->transform() : nullptr;
    const engine::Vector3 startScale = preview ? preview->localScale : engine::Vector3::one;
    for (size_t i = 0; i < sequence.size(); ++i) {
        const PlayerSkin& shown = Registry().PlayerSkins()[sequence[i]];
        ShowOnPreview(shown.Initialize(0, false, Registry().IronTubeMaterial()), false);
        if (skinNameText) skinNameText->text = shown.Name;
        const float interval = unlockAnimationIntervals[i];
        const bool last = i + 1 == sequence.size();
        for (float elapsed = 0.0f; elapsed < interval; elapsed += engine::Time::DeltaTime()) {
            if (last) {
                if (unlockParticles) unlockParticles->Emit(false);
                const float half = interval / 2.0f;
                // Rises from 0 to 1 in the first half of the last interval and falls back in the
                // second. At the peak the scale is 1 / 0.9, about 1.11 times the start; with 0.5
                // seconds, 0.125 in gives 0.5 and about 1.06 times.
                const float up = elapsed < half ? elapsed / half : (interval - elapsed) / half;
                if (preview) preview->localScale = startScale * (1.0f + (1.0f / 0.9f - 1.0f) * up);
            }
            co_await engine::NextFrame{};
        }
        // The last frame seldom lands exactly on the interval's end, so the starting scale is put
        // back to keep a remainder from staying.
        if (preview) preview->localScale = startScale;
    }
    isSkinUnlockAnimationActive = false;
    // Puts back the states from before the animation; the redraw at the end then judges the unlock
    // button by the reduced balance.
    SetSelectablesInteractable(true);
    if (ViewController* views = ViewController::Instance()) views->ShowPopupView(PopupViewState::SkinUnlock);
    UpdateView();
}

void SkinsView::SetSelectablesInteractable(bool interactable) {
    if (!interactable) {
        // Records and locks in one pass, so the states line up with selectables by position. A
        // second locking call before the restore would record only false.
        selectableStates.clear();
        for (engine::Button* button : selectables) {
            selectableStates.push_back(button->interactable);
            button->interactable = false;
        }
        return;
    }
    // Each control gets back the state it had; the redraw that follows settles the rest.
    for (size_t i = 0; i < selectables.size() && i < selectableStates.size(); ++i)
        selectables[i]->interactable = selectableStates[i];
    selectableStates.clear();
}

void SkinsView::SelectSkin() {
    if (IsIronTubeEntry() || !IsSkinOwned(selectedIndex)) return;
    engine::PlayerPrefs::SetInt(SaveController::SelectedSkinIndexKey, selectedIndex);
    // Built while the carousel still stands on the choice, with the tube picked for that skin.
    // Skin and tube are copied too, so the save after closing does not depend on the view's
    // fields.
    const PlayerSkin copy = PreviewSkin();
    if (playerCharacter) Registry().ChangeCharacterSkin(playerCharacter.Get(), copy, false);
    const int tube = tubeIndices[selectedIndex];
    const int skin = selectedIndex;
    CloseButtonClicked();
    SaveController::SaveDefaultSkin(skin, tube);
    // A player riding the iron tube is restarted without it, since an ordinary skin was chosen.
    if (PlayerController::IsIronTube())
        if (PlayerController* player = PlayerController::Instance())
            player->RestartGameWithIronTubeActive(false, false);
}

void SkinsView::SelectIronTube() {
    if (!IsIronTubeEntry() || !Registry().IsIronTubeAvailable()) return;
    if (SaveController::GetAdsEnabled()) SetIronTube();
}

void SkinsView::SetIronTube() {
    // The iron tube changes no outfit, so the default skin stays the selected one and is saved
    // again below with its stored tube.
    engine::PlayerPrefs::SetInt(SaveController::SelectedSkinIndexKey, defaultIndex);
    const PlayerSkin copy =
        Registry().PlayerSkins()[defaultIndex].Initialize(0, true, Registry().IronTubeMaterial());
    if (playerCharacter) Registry().ChangeCharacterSkin(playerCharacter.Get(), copy, true);
    if (ViewController* views = ViewController::Instance()) views->HidePopupView();
    SaveController::SaveDefaultSkin(defaultIndex, SaveController::GetDefaultSkinTubeIndex());
    // Marked as used before the restart.
    SaveController::SetIronTubeAsUsed();
    if (PlayerController* player = PlayerController::Instance())
        player->RestartGameWithIronTubeActive(true, false);
}

void SkinsView::CloseButtonClicked() {
    // Purchases have already queued their own events. With none pending, a visit that bought
    // nothing is logged, so closing this way has an event to send.
    if (!SendDeltaEvent::HasVisitShopEventsPending())
        SendDeltaEvent::LogVisitShop("nothing", "nothing", Trophies(), 0, "nothing", "skin button",
                                     "main screen", "");
    SendDeltaEvent::SendVisitShopEvents();
    if (ViewController* views = ViewController::Instance()) views->HidePopupView();
}
