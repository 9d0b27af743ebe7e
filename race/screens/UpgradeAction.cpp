/*
 * Runs a button's purchase through UpgradeController and gives click sound and vibration only on
 * success. A tutorial button can buy once: the first success sets isTutorialPurchased and tells
 * TutorialController, and later calls return false at the top.
 */
#include "race/screens/UpgradeAction.h"

#include "engine/audio/Haptics.h"
#include "race/progress/TutorialController.h"
#include "race/progress/UpgradeController.h"
#include "services/AudioController.h"
#include "services/SendDeltaEvent.h"

bool UpgradeAction::PurchaseUpgrade(int viewIndex) {
    if (isUpgradeTutorial) {
        if (isTutorialPurchased) return false;
        // Sent before the purchase is tried, so a failed attempt reports it as well.
        SendDeltaEvent::TutorialScheme("1", 1, "upgrade", 3);
    }
    UpgradeController* upgrades = UpgradeController::Instance();
    isSuccessfulPurchase = upgrades && upgrades->PurchaseUpgrade(viewIndex);
    if (!isSuccessfulPurchase) return false;
    if (AudioController* audio = AudioController::Instance()) {
        audio->PlaySound(SoundType::UIClick, 1.0f);
        audio->PlayVibration(engine::HapticKind::Selection);
    }
    if (isUpgradeTutorial && !isTutorialPurchased) {
        isTutorialPurchased = true;
        if (TutorialController* tutorial = TutorialController::Instance())
            tutorial->SetUpgradeTutorialPassed();
    }
    return true;
}
