/*
 * Turns ad sources and formats into readable names and writes the ad simulation's log lines, each
 * marked with its source and the time.
 */
#include "engine/ads/AdTypes.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::ads {

std::string_view AdSourceName(AdSource source) {
    return source == AdSource::Network ? "network" : "mediation";
}

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "app-open";
        case AdFormat::Banner:
            return "banner";
        case AdFormat::MediumRectangle:
            return "medium rectangle";
    }
    // Reached only by a value outside the cases above.
    return "unknown";
}

// Time is unscaled and has two decimals, so a mediation message at 12.5 reads "Ads simulation
// [mediation] t=12.50: ...".
void LogService(AdSource source, std::string_view message) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.2f", Time::UnscaledElapsed());
    Log::Info("Ads simulation [" + std::string(AdSourceName(source)) + "] t=" + stamp + ": " +
              std::string(message));
}

}  // namespace engine::ads
