/*
 * Dresses a display character in the saved skin, riding the iron tube, and offers a rewarded
 * video. Enabling the view fills it first and then switches on the camera and the character; the
 * video's reward callback runs the same fill again. The character registry supplies the skins and
 * the tube material, while the player controller supplies the rider.
 */
#include "race/screens/IronTubeView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/SaveController.h"
#include "race/actors/Character.h"
#include "race/actors/CharacterController.h"
#include "race/actors/PlayerController.h"
#include "race/actors/RiderLook.h"
#include "race/progress/ScoreController.h"
#include "services/AdvertisementManager.h"

void IronTubeView::OnEnable() {
    UpdateView();
    if (skinUICamera) skinUICamera->SetActive(true);
    if (skinCharacter) skinCharacter->gameObject()->SetActive(true);
}

void IronTubeView::UpdateView() {
    CharacterController* registry = CharacterController::Instance();
    if (skinCharacter && registry && !registry->PlayerSkins().empty()) {
        const auto& skins = registry->PlayerSkins();
        // A saved index outside the list is pulled to its nearest end: with 5 skins, 7 becomes 4
        // and -1 becomes 0. The list must not be empty here, or the upper bound would fall below
        // the lower one.
        const int saved =
            std::clamp(SaveController::GetDefaultSkinIndex(), 0, static_cast<int>(skins.size()) - 1);
        if (const PlayerController* player = PlayerController::Instance())
            skinCharacter->SetRider(player->ChosenRider());
        if (riderNameText) {
            // Read after SetRider above, with the chosen look standing in when the character has
            // no rider.
            const RiderLook& rider =
                skinCharacter->Rider() ? *skinCharacter->Rider() : RiderLook::Of(RiderLook::Chosen());
            riderNameText->text = rider.name + " on the iron tube";
        }
        registry->ChangeCharacterSkin(skinCharacter,
                                      skins[saved].Initialize(0, true, registry->IronTubeMaterial()), true);
        engine::Transform& t = skinCharacter->transform();
        // Fixed y and z rather than offsets, so filling the view again does not shift the
        // character.
        t.localPosition = engine::Vector3(t.localPosition->x, -0.9f, 10.0f);
    }
    if (ScoreController* score = ScoreController::Instance()) score->DidShowIronTubePromotion();
}

void IronTubeView::WatchAndTry() {
    engine::Log::Info("show ads");
    AdvertisementManager* ads = AdvertisementManager::Instance();
    if (!ads) return;
    // The view may be gone when the video ends, so the callback checks this Ref before using it.
    engine::Ref<IronTubeView> self(this);
    ads->ShowRewardedAds(
        [self] {
            if (self) self->UpdateView();
        },
        nullptr);
}
