/*
 * Shows the current price of the upgrade the tutorial selects, refreshed on each enable; if the
 * label or a controller is missing, the text stays unchanged.
 */
#include "race/screens/UpgradeTutorialView.h"

#include <string>

#include "race/progress/TutorialController.h"
#include "race/progress/UpgradeController.h"

void UpgradeTutorialView::UpdateView() {
    const TutorialController* tutorial = TutorialController::Instance();
    const UpgradeController* upgrades = UpgradeController::Instance();
    if (!upgradePriceText || !tutorial || !upgrades) return;
    upgradePriceText->text =
        std::to_string(upgrades->GetUpgradePrice(tutorial->UpgradeTutorialUpgradeIndex()));
}
