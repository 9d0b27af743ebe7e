/*
 * Redraws one upgrade button from UpgradeController's level, price and value for its index.
 * UpdateView switches between two looks: price, normal sprite and pulsing when the upgrade can be
 * purchased, or the ad container and ad sprite when it cannot. The isPulsing flag keeps repeated
 * updates from restarting the animation.
 */
#include "race/screens/UpgradeView.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/progress/TutorialController.h"
#include "race/progress/UpgradeController.h"
#include "race/screens/PulsingButtonAnimator.h"

void UpgradeView::Awake() {
    ViewBehaviour::Awake();
    // Must be read before UpdateView first swaps in the ad sprite, or the normal picture would be
    // lost.
    if (upgradeButtonImage) normalButtonSprite_ = upgradeButtonImage->sprite;
}

void UpgradeView::OnDisable() {
    ShowUpgradeReminder(false);
    // Clears only the flag, so that the first StartPulsing after the view returns is not stopped
    // by its guard and reaches the animator.
    isPulsing = false;
}

void UpgradeView::ShowUpgradeReminder(bool show) {
    if (upgradeReminder) upgradeReminder->SetActive(show);
}

void UpgradeView::UpdateView() {
    const UpgradeController* upgrades = UpgradeController::Instance();
    if (!upgrades) return;
    const int index = upgradeViewIndex;
    if (upgradeLevelText) upgradeLevelText->text = std::to_string(upgrades->GetUpgradeLevel(index));
    if (upgradePriceText) upgradePriceText->text = std::to_string(upgrades->GetUpgradePrice(index));
    // The value is a multiplier: 1.15 becomes 115 - 100 and shows "+15%". Rounding absorbs float
    // error such as 14.9999.
    if (upgradeDescriptionText)
        upgradeDescriptionText->text =
            "+" +
            std::to_string(engine::Mathf::RoundToInt(upgrades->GetUpgradeValue(index) * 100.0f - 100.0f)) +
            "%";
    // Stays tappable in both looks, since the ad look is also an offer.
    if (upgradeButton) upgradeButton->interactable = true;
    SetNormalColours();
    if (upgrades->CanPurchaseUpgrade(index)) {
        if (upgradeAdContainer) upgradeAdContainer->SetActive(false);
        if (upgradePriceText) upgradePriceText->gameObject()->SetActive(true);
        // Back from the video picture once the points suffice again.
        if (upgradeButtonImage) upgradeButtonImage->sprite = normalButtonSprite_;
        const TutorialController* tutorial = TutorialController::Instance();
        // The button keeps still while the upgrade tutorial is due to show.
        if (tutorial && tutorial->WillShowUpgradeTutorial())
            StopPulsing();
        else
            StartPulsing();
    } else {
        if (upgradeAdContainer) upgradeAdContainer->SetActive(true);
        if (upgradePriceText) upgradePriceText->gameObject()->SetActive(false);
        if (upgradeButtonImage) upgradeButtonImage->sprite = upgradeAdButtonSprite;
        StopPulsing();
    }
}

void UpgradeView::SetNormalColours() {
    const engine::Color normal(1.0f, 1.0f, 1.0f, upgradeNormalAlpha);
    if (upgradeButtonTitleText) upgradeButtonTitleText->color = normal;
    if (upgradeButtonSymbolImage) upgradeButtonSymbolImage->color = normal;
}

void UpgradeView::StartPulsing() {
    if (isPulsing) return;
    isPulsing = true;
    if (pulsingButtonAnimator) pulsingButtonAnimator->StartPulsing();
}

void UpgradeView::StopPulsing() {
    if (!isPulsing) return;
    isPulsing = false;
    if (pulsingButtonAnimator) pulsingButtonAnimator->StopPulsing();
}
