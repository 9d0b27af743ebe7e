/*
 * Writes one info line per message, with the source's name and the unscaled time cut to two
 * decimals, so 3.14159 seconds reads t=3.14.
 */
#include "services/ads/AdTypes.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace ads {

void LogService(AdSource source, std::string_view message) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.2f", engine::Time::UnscaledElapsed());
    engine::Log::Info("Ads simulation [" + std::string(kAdSourceNames.Name(source)) + "] t=" + stamp + ": " +
                      std::string(message));
}

}  // namespace ads
