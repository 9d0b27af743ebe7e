/*
 * Copies the colours of the Character on the same object to flat images, once on Awake and again
 * in every LateUpdate.
 */
#include "race/screens/SkinPreview.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "race/actors/Character.h"

void SkinPreview::Awake() {
    character_ = GetComponent<Character>();
    Apply();
}

// Parts without an image are skipped.
void SkinPreview::Apply() {
    if (!character_) return;
    const PlayerSkin& skin = character_->Skin();
    if (tube) tube->color = character_->Tube().color;
    if (shorts) shorts->color = skin.ShortsMaterial.color;
    if (chest) chest->color = character_->TorsoColor();
    if (head) head->color = character_->HeadColor();
    if (headgear) headgear->color = skin.ChestgearMaterial.color;
}
