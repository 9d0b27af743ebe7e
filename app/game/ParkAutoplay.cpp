#include "app/game/ParkAutoplay.h"

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "park/screens/UpgradeButtons.h"
#include "services/AdvertisementManager.h"

namespace {
constexpr ParkUpgrade kPlainUpgrades[] = {ParkUpgrade::Speed,         ParkUpgrade::Ticket,
                                          ParkUpgrade::Slides,        ParkUpgrade::LobbyCapacity,
                                          ParkUpgrade::QueueCapacity, ParkUpgrade::QueueFrequency};
}  // namespace

void ParkAutoplay::Tick() {
    GameManager* manager = GameManager::Instance();
    // Only while the park scene is up: its panel is what a player would press.
    if (!manager || !engine::FindObjectOfType<UpgradeButtons>()) return;
    const double now = engine::Time::UnscaledElapsed();
    if (now < nextDecision_) return;
    nextDecision_ = now + kDecisionSeconds;
    if (location_ != manager->currentLocationNumber()) {
        location_ = manager->currentLocationNumber();
        afterLastPurchase_ = manager->softCurrency();
    }
    const auto choice = Cheapest(*manager);
    if (!choice) return;
    const uint64_t coins = manager->softCurrency();
    const uint64_t earned = coins > afterLastPurchase_ ? coins - afterLastPurchase_ : 0;
    if (choice->price <= earned / 2 && manager->Upgrade(choice->upgrade, choice->ornament, false)) {
        afterLastPurchase_ = manager->softCurrency();
        return;
    }
    if (GameManager::CurrentPlayLv() >= kVideoLevel && now >= nextVideo_ && TakeVideo(*choice))
        nextVideo_ = now + kVideoSeconds;
}

std::optional<ParkAutoplay::Choice> ParkAutoplay::Cheapest(const GameManager& manager) const {
    std::optional<Choice> best;
    auto consider = [&](ParkUpgrade upgrade, const std::string& ornament) {
        const auto price = manager.NextLevelPrice(upgrade, ornament);
        if (price && (!best || *price < best->price)) best = Choice{upgrade, ornament, *price};
    };
    for (ParkUpgrade upgrade : kPlainUpgrades)
        consider(upgrade, {});
    // Ornaments as their menu offers them: unlocked by the player level, and one level short of the list.
    const LocationData& location = manager.CurrentLocation();
    for (const Ornament& ornament : manager.GetCurrentLocationSettings().ornaments) {
        auto it = location.ornamentLevels.find(ornament.ornamentName);
        const int32_t current = it == location.ornamentLevels.end() ? 0 : it->second;
        const auto* row = LocationSettings::OrnamentRow(ornament, current);
        if (!row || current + 1 >= static_cast<int32_t>(ornament.levels.size()) ||
            GameManager::CurrentPlayLv() < row->unlocksAtLevel)
            continue;
        consider(ParkUpgrade::Ornament, ornament.ornamentName);
    }
    return best;
}

bool ParkAutoplay::TakeVideo(const Choice& choice) {
    AdvertisementManager* ads = AdvertisementManager::Instance();
    if (videoPending_ || !ads || ads->isShowingAds || !ads->IsVideoAvailable()) return false;
    videoPending_ = true;
    const ParkUpgrade upgrade = choice.upgrade;
    const std::string ornament = choice.ornament;
    ads->ShowRewardedAds(
        [this, upgrade, ornament] {
            videoPending_ = false;
            if (GameManager* manager = GameManager::Instance()) manager->Upgrade(upgrade, ornament, true);
        },
        [this] { videoPending_ = false; });
    return true;
}
