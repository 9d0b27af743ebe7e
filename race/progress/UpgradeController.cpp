/*
 * Sells three upgrades for points or for a rewarded video and turns their levels into race
 * multipliers. Start loads the base price and the stored levels, on which the prices, the reminder
 * and the views depend. A purchase refused for points is passed on to the video route, which
 * raises the level later from a callback; both routes store the new level and end in
 * AfterPurchase. A cool-down counted in Update spaces out the videos.
 */
#include "race/progress/UpgradeController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "game/RaceFlow.h"
#include "game/RequireInstance.h"
#include "game/SaveController.h"
#include "race/progress/ScoreController.h"
#include "race/progress/TutorialController.h"
#include "race/progress/UpgradeDisplay.h"
#include "race/track/MathUtility.h"
#include "race/track/PhysicsController.h"
#include "services/AdvertisementManager.h"
#include "services/SendDeltaEvent.h"

using engine::Log;

// With base 3000, level 1 gives exponent 1 and a price of 3000; level 2 gives 1.02, about 3520.98,
// rounded to 3521 and then to 3520.
int UpgradeController::UpgradePrice(int basePrice, int level) {
    const float exponent = 1.0f + upgradePriceRate * static_cast<float>(static_cast<int64_t>(level) - 1);
    const float power = engine::Mathf::Pow(static_cast<float>(basePrice), exponent);
    // Also catches infinity and the NaN of a negative base.
    if (!(power < static_cast<float>(maxUpgradePrice))) return power > 0.0f ? maxUpgradePrice : 0;
    if (power <= 0.0f) return 0;
    const int64_t p = static_cast<int64_t>(engine::Mathf::Round(power));
    // A whole number is never half-way between multiples of 5, so this is the nearest multiple exactly.
    const int64_t price = (p + priceStep / 2) / priceStep * priceStep;
    return static_cast<int>(std::min<int64_t>(price, maxUpgradePrice));
}

// Level 1 gives the neutral 1.0; a rate of 0.05 at level 11 gives 1.5.
float UpgradeController::UpgradeValue(float rate, int level) {
    return 1.0f + rate * static_cast<float>(static_cast<int64_t>(level) - 1);
}

void UpgradeController::Start() {
    timebtwads = 0.0f;
    basePrice = RequireInstance<RaceFlow>().GameSettings().UpgradeBasePrice;
    ScoreController* score = ScoreController::Instance();
    canPurchaseUpgradeWithAd = score && MathUtility::IsOdd(score->TotalRaceAmount());
    didPurchaseUpgradeWithAd = false;
    speedUpgradeLevel = SaveController::GetUpgradeLevel(0);
    boostUpgradeLevel = SaveController::GetUpgradeLevel(1);
    pointsUpgradeLevel = SaveController::GetUpgradeLevel(2);
    // Compares prices, so it has to come after basePrice and the levels are loaded.
    ChooseReminder();
    for (auto& view : upgradeViews)
        if (view) view->ForceUpdateView();
}

void UpgradeController::ChooseReminder() {
    for (size_t i = 0; i < upgradeViews.size(); ++i)
        if (upgradeViews[i]) upgradeViews[i]->InitializeView(static_cast<int>(i));
    int cheapest = 0;
    // Strictly less, so a tie goes to the lower index: with all three at the same level that is
    // speed.
    for (int i = 1; i < static_cast<int>(upgradeViews.size()); ++i)
        if (GetUpgradePrice(i) < GetUpgradePrice(cheapest)) cheapest = i;
    if (CanPurchaseUpgrade(cheapest)) {
        const ScoreController* score = ScoreController::Instance();
        // From a count of 0, the first start with an affordable upgrade only raises the counter to
        // 1; the reminder comes at the next one, if the tutorial is not due and more than one race
        // has been run.
        if (!WillShowUpgradeTutorial() && showUpgradeReminderCounter >= showUpgradeReminderRequirement &&
            score && score->TotalRaceAmount() > 1) {
            if (cheapest < static_cast<int>(upgradeViews.size()) && upgradeViews[cheapest])
                upgradeViews[cheapest]->ShowUpgradeReminder(true);
            SaveController::SetTutorialToolTipShown(1);
            showUpgradeReminderCounter = 0;
            return;
        }
        ++showUpgradeReminderCounter;
    } else {
        // If even the cheapest cannot be bought, the player did not choose to skip it, and
        // TutorialController will not raise its upgrade tip. The flag starts true and otherwise
        // stays so until a purchase.
        didPlayerSkipUpgrade_ = false;
    }
    SaveController::SetTutorialToolTipShown(0);
}

void UpgradeController::Update() {
    // The last step can take the time below zero, so the cool-down is over at <= 0; the text is
    // cleared on the following frame.
    if (timebtwads > 0.0f) {
        timebtwads -= engine::Time::DeltaTime();
        if (WaitTimeCounter)
            WaitTimeCounter->text =
                waitTimeCaption + std::to_string(engine::Mathf::RoundToInt(timebtwads)) + " seconds";
    } else if (WaitTimeCounter) {
        WaitTimeCounter->text.clear();
    }
}

void UpgradeController::InitializeUpgradeValues() {
    if (PhysicsController* physics = PhysicsController::Instance()) {
        physics->SetPlayerSpeed(GetUpgradeValue(0));
        physics->SetPlayerBoost(GetUpgradeValue(1));
    }
    if (ScoreController* score = ScoreController::Instance())
        score->SetPointsMultiplier(std::max(GetUpgradeValue(2), 1.0f));
}

bool UpgradeController::CanPurchaseUpgrade(int index) const {
    if (GetUpgradeLevel(index) >= maxUpgradeLevel) return false;
    const ScoreController* score = ScoreController::Instance();
    return score && score->IsEnoughTotalPoints(GetUpgradePrice(index));
}

// False means that nothing was bought with points; the level may still rise later through a video
// started here.
bool UpgradeController::PurchaseUpgrade(int index) {
    if (!CanPurchaseUpgrade(index)) {
        Log::Info("UpgradeController: Cannot purchase upgrade!");
        PurchaseUpgradeWithAd(index);
        return false;
    }
    // Not null here, because CanPurchaseUpgrade is false without a score controller. The price is
    // read before the level goes up, since it follows from the current level.
    ScoreController* score = ScoreController::Instance();
    const int price = GetUpgradePrice(index);
    const int level = GetUpgradeLevel(index) + 1;
    // Sent before the points are taken, so it reports the total from before the purchase.
    SendDeltaEvent::GameTransaction("points", price, UpgradeName(index), 1, "upgrade", score->TotalPoints(),
                                    "incremenetalUpgrade");
    SetUpgradeLevel(index, level);
    score->RemoveTotalPoints(price);
    SaveController::SetUpgradeLevel(index, level);
    AfterPurchase();
    return true;
}

// Returns true on every path, even when no video can be shown, so the result does not tell whether
// a level was gained.
bool UpgradeController::PurchaseUpgradeWithAd(int index) {
    Log::Info("upgrade with ads");
    AdvertisementManager* ads = AdvertisementManager::Instance();
    if (timebtwads <= 0.0f && ads && ads->IsVideoAvailable()) {
        if (index < 0 || index > 2) return true;
        // The video may end after this controller is gone; the callback then finds the reference
        // empty and does nothing.
        engine::Ref<UpgradeController> self(this);
        ads->ShowRewardedAds(
            [self, index] {
                if (self) self->CompleteAdPurchase(index);
            },
            nullptr);
        return true;
    }
    Log::Info("No Ads: Cannot purchase upgrade with ad!");
    ShowWaitForAds();
    return true;
}

void UpgradeController::CompleteAdPurchase(int index) {
    didPurchaseUpgradeWithAd = true;
    Log::Info("showads");
    const int current = GetUpgradeLevel(index);
    // No level cap on this route: stop at the largest int rather than wrap.
    const int level = current == std::numeric_limits<int>::max() ? current : current + 1;
    SetUpgradeLevel(index, level);
    SaveController::SetUpgradeLevel(index, level);
    AfterPurchase();
    // The wait runs from the reward, not from the start of the video: 20 seconds by default.
    timebtwads = starttimebtwads;
}

// Call it only once the new level is set, because the views are refreshed from here.
void UpgradeController::AfterPurchase() {
    ForceUpdateAllUpgradeViews();
    ShowUpgradeReminders(false);
    didPlayerSkipUpgrade_ = false;
    DidUpgradeBeforeRace = true;
    showUpgradeReminderCounter = 0;
}

int UpgradeController::GetUpgradeLevel(int index) const {
    switch (index) {
        case 0:
            return speedUpgradeLevel;
        case 1:
            return boostUpgradeLevel;
        case 2:
            return pointsUpgradeLevel;
        // An unknown index counts as level 1 and so costs the base price, rounded to the price
        // step; its value is the neutral 1.0.
        default:
            return 1;
    }
}

void UpgradeController::SetUpgradeLevel(int index, int level) {
    switch (index) {
        case 0:
            speedUpgradeLevel = level;
            break;
        case 1:
            boostUpgradeLevel = level;
            break;
        case 2:
            pointsUpgradeLevel = level;
            break;
        default:
            break;
    }
}

float UpgradeController::GetUpgradeValue(int index) const {
    switch (index) {
        case 0:
            return UpgradeValue(speedUpgradeIncreaseRate, speedUpgradeLevel);
        case 1:
            return UpgradeValue(boostUpgradeIncreaseRate, boostUpgradeLevel);
        case 2:
            return UpgradeValue(pointsUpgradeIncreaseRate, pointsUpgradeLevel);
        default:
            return 1.0f;
    }
}

int UpgradeController::GetUpgradePrice(int index) const {
    return UpgradePrice(basePrice, GetUpgradeLevel(index));
}

void UpgradeController::ShowUpgradeViews(bool toggle, bool forceResetView) {
    for (auto& view : upgradeViews) {
        if (!view) continue;
        // Shown again while already up (every switch to the start screen) would flash it from transparent.
        if (toggle && (!view->IsActive() || view->IsFadingOut()))
            view->Enable(false);
        else if (!toggle && view->IsActive() && !view->IsFadingOut())
            view->Disable(false);
        // Applies to every existing view, even one whose visibility did not change above.
        if (forceResetView) view->ForceUpdateView();
    }
}

void UpgradeController::ForceUpdateAllUpgradeViews() {
    for (auto& view : upgradeViews)
        if (view) view->ForceUpdateView();
}

void UpgradeController::ShowUpgradeReminders(bool show) {
    for (auto& view : upgradeViews)
        if (view) view->ShowUpgradeReminder(show);
}

void UpgradeController::ShowWaitForAds() {
    if (!waitForAds) return;
    waitForAds->SetActive(true);
    // Drops the earlier timer: with taps at 0 and 2 seconds and a wait of 2.5, the notice would
    // otherwise vanish at 2.5 instead of 4.5.
    CancelInvoke();
    engine::Ref<engine::GameObject> notice(waitForAds);
    Invoke(
        [notice] {
            if (notice) notice->SetActive(false);
        },
        waitForAdsSeconds);
}

bool UpgradeController::WillShowUpgradeTutorial() const {
    const TutorialController* tutorial = TutorialController::Instance();
    return tutorial && tutorial->WillShowUpgradeTutorial();
}

// Serves as the item name in the purchase event; an index without a view gives an empty name, and
// the purchase still goes through.
std::string UpgradeController::UpgradeName(int index) const {
    if (index >= 0 && index < static_cast<int>(upgradeViews.size()) && upgradeViews[index])
        return upgradeViews[index]->gameObject()->name;
    return "";
}
