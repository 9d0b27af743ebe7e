#pragma once

#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Ref.h"
#include "game/SingletonBehaviour.h"

class UpgradeDisplay;
namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The three race upgrades bought on the start screen (index 0 speed, 1 boost,
// 2 points): their levels, prices and multipliers, the rewarded-video route
// with its cool-down, and the reminder on one affordable upgrade.
class UpgradeController : public ControllerBehaviour<UpgradeController> {
  public:
    // The largest price an int holds that is still a multiple of the price step.
    static constexpr int maxUpgradePrice = 2147483645;
    static constexpr int priceStep = 5;

    std::vector<engine::Ref<UpgradeDisplay>> upgradeViews;
    bool DidUpgradeBeforeRace = false;
    int speedUpgradeLevel = 1;
    int boostUpgradeLevel = 1;
    int pointsUpgradeLevel = 1;
    int basePrice = 3000;
    bool canPurchaseUpgradeWithAd = false;
    bool didPurchaseUpgradeWithAd = false;
    static constexpr float upgradePriceRate = 0.02f;
    static constexpr float speedUpgradeIncreaseRate = 0.01f;
    static constexpr float boostUpgradeIncreaseRate = 0.02f;
    static constexpr float pointsUpgradeIncreaseRate = 0.05f;
    static constexpr int maxUpgradeLevel = 100;
    static constexpr int showUpgradeReminderRequirement = 1;
    static constexpr engine::ContextValue<int, struct UpgradeControllerReminderCounter>
        showUpgradeReminderCounter{};
    float timebtwads = 0.0f;
    float starttimebtwads = 20.0f;
    engine::Text* WaitTimeCounter = nullptr;
    // Says what the counter counts down to, before its seconds.
    std::string waitTimeCaption;
    engine::GameObject* waitForAds = nullptr;
    // How long the no-video notice stays up; the editor's notice hid itself.
    float waitForAdsSeconds = 2.5f;

    void Start() override;
    void Update() override;

    void InitializeUpgradeValues();
    bool CanPurchaseUpgrade(int index) const;
    bool PurchaseUpgrade(int index);
    bool PurchaseUpgradeWithAd(int index);
    int GetUpgradeLevel(int index) const;
    void SetUpgradeLevel(int index, int level);
    float GetUpgradeValue(int index) const;
    int GetUpgradePrice(int index) const;
    void ShowUpgradeViews(bool toggle, bool forceResetView);
    void ForceUpdateAllUpgradeViews();
    bool DidPlayerSkipUpgrade() const { return didPlayerSkipUpgrade_; }

    // basePrice ^ (1 + 0.02 (level - 1)), rounded to a multiple of 5. Worked in 64 bits and
    // saturated at maxUpgradePrice: the video route has no level cap, and from about level 86
    // (base 3000) the price no longer fits an int.
    static int UpgradePrice(int basePrice, int level);
    static float UpgradeValue(float rate, int level);

    void Initialize() override {
        throw NotImplementedError("UpgradeController.Initialize is not implemented");
    }
    void Enable() override { throw NotImplementedError("UpgradeController.Enable is not implemented"); }
    void Disable() override { throw NotImplementedError("UpgradeController.Disable is not implemented"); }

  private:
    void ChooseReminder();
    void CompleteAdPurchase(int index);
    void AfterPurchase();
    void ShowUpgradeReminders(bool show);
    void ShowWaitForAds();
    bool WillShowUpgradeTutorial() const;
    std::string UpgradeName(int index) const;

    bool didPlayerSkipUpgrade_ = true;
};
