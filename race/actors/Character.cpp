/*
 * Stores a racer's skin and tube, chosen either by index from the CharacterController or given
 * directly.
 */
#include "race/actors/Character.h"

#include "race/actors/CharacterController.h"

void Character::SetCharacterSkin(int skinIndex, const RacerMaterial& overrideTubeMaterial) {
    skinIndex_ = skinIndex;
    if (CharacterController* registry = CharacterController::Instance()) {
        const auto& skins = registry->PlayerSkins();
        // Without a registry or a valid index the previous skin stays, while the index and tube
        // are still taken over.
        if (skinIndex >= 0 && skinIndex < static_cast<int>(skins.size())) skin_ = skins[skinIndex];
    }
    tube_ = overrideTubeMaterial;
}

void Character::SetCharacterSkin(const PlayerSkin& playerSkin, const RacerMaterial* overrideTubeMaterial) {
    skin_ = playerSkin;
    tube_ = overrideTubeMaterial ? *overrideTubeMaterial : playerSkin.SelectedTubeMaterial();
}
