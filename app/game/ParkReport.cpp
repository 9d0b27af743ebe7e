#include "app/game/ParkReport.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Time.h"
#include "park/sim/CustomerSpawner.h"
#include "park/sim/GameManager.h"

void ParkReport::Tick() {
    // Frame times add up in float steps; a hair short of the mark counts as on it.
    const double now = engine::Time::UnscaledElapsed();
    if (now + 1e-6 < next_) return;
    const double mark = next_;
    while (next_ <= now + 1e-6)
        next_ += period_;
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    std::printf("park t=%.0f location=%d level=%d coins=%llu served=%lld\n", mark,
                manager->currentLocationNumber(), GameManager::CurrentPlayLv(),
                static_cast<unsigned long long>(manager->softCurrency()),
                static_cast<long long>(CustomerSpawner::ServedCustomers()));
    std::fflush(stdout);
}
