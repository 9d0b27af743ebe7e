#pragma once

#include <string>

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "park/sim/ButtonBindings.h"
#include "park/sim/GameManager.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The park's always-visible bottom panel: the speed, ticket and slides
// upgrades with their level and price, the buttons that open the castle,
// ornaments and locations menus, and the way back to the race.
class UpgradeButtons : public engine::Component {
  public:
    static constexpr const char* kRaceScene = "Main";
    // Videos pay for upgrades from this player level.
    static constexpr int32_t kVideoLevel = 3;
    static constexpr float kFlourishAfterLoad = 1.0f;

    // Each upgrade button: child 0 holds the level text, child 1 the price text.
    engine::Button* upgradeSpeedBtn = nullptr;
    engine::Button* upgradeTicketBtn = nullptr;
    engine::Button* upgradeSlidesBtn = nullptr;
    engine::GameObject* speedAdObject = nullptr;
    engine::GameObject* ticketAdObject = nullptr;
    engine::GameObject* sliderAdObject = nullptr;
    engine::Button* castleBtn = nullptr;
    engine::Button* upgradeCastleNotificationBtn = nullptr;
    engine::Button* ornamentBtn = nullptr;
    engine::Button* locationsBtn = nullptr;
    engine::Button* slideAquaBtn = nullptr;
    engine::Text* slideAquaLevel = nullptr;
    engine::GameObject* levelUpText = nullptr;  // flourish template
    // The race's total track level, for the race button's caption.
    std::function<int()> totalTrackLevel;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void UpdateButtonStates();
    void UpdateSpeedPrice();
    void UpdateTicketPrice();
    void UpdateSlidesPrice();
    void LocationSwitched();
    void UpgradeSpeed() { Press(ParkUpgrade::Speed, speedAdObject); }
    void UpgradeTicket() { Press(ParkUpgrade::Ticket, ticketAdObject); }
    void UpgradeSlides() { Press(ParkUpgrade::Slides, sliderAdObject); }
    // Leaves the park for the race; the park's manager and bus survive the load.
    void OnSwitchMainScene();

    // The rule every upgrade button follows: usable when affordable below the
    // maximum, else usable with the ad badge when a video can pay for it.
    static void ApplyButtonState(engine::Button* button, engine::GameObject* adBadge, ParkUpgrade upgrade,
                                 const std::string& ornamentName = {});
    // Buys the level, or through a video when the badge shows; a video reward
    // that finds no park is dropped.
    // A price as its button shows it; a level that costs nothing says so rather than "0".
    static std::string PriceText(uint64_t price);
    static void Buy(ParkUpgrade upgrade, const engine::GameObject* adBadge,
                    const std::string& ornamentName = {});

  private:
    void Press(ParkUpgrade upgrade, engine::GameObject* adBadge);
    void UpdatePrice(ParkUpgrade upgrade, engine::Button* button);
    void OnSpeedUpgraded();
    void OnTicketUpgraded();
    void OnSlidesUpgraded();
    void SpawnLevelUpText(engine::Button* button);

    ButtonBindings buttons_;
    double loadedAt_ = 0.0;
};
