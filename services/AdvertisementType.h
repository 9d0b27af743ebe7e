#pragma once

// The purpose of a rewarded ad whose reward is not the caller's own callback
// but a park event or the round booster.
enum class AdvertisementType {
    LevelUp = 0,
    PassiveIncome = 1,
    ProfitDoubled10Mins = 2,
    RoundBooster = 3,
    Drone = 4,
};
