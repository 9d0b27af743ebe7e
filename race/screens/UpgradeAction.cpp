#include "race/screens/UpgradeAction.h"

#include "engine/audio/Haptics.h"
#include "race/progress/UpgradeController.h"
#include "services/AudioController.h"

bool UpgradeAction::PurchaseUpgrade(int viewIndex) {
    // The tutorial's analytics step and its passed flag arrive with the upgrade tutorial.
    UpgradeController* upgrades = UpgradeController::Instance();
    isSuccessfulPurchase = upgrades && upgrades->PurchaseUpgrade(viewIndex);
    if (!isSuccessfulPurchase) return false;
    if (AudioController* audio = AudioController::Instance()) {
        audio->PlaySound(SoundType::UIClick, 1.0f);
        audio->PlayVibration(engine::HapticKind::Selection);
    }
    if (isUpgradeTutorial && !isTutorialPurchased) isTutorialPurchased = true;
    return true;
}
