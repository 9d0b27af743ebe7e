#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/EnumTable.h"

namespace ads {

// Which of the two simulated outside services an ad comes from.
enum class AdSource { Network, Mediation };

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, MediumRectangle };

// As the simulated services' log lines write them.
inline constexpr engine::EnumTable kAdSourceNames(std::array<std::pair<std::string_view, AdSource>, 2>{{
    {"network", AdSource::Network},
    {"mediation", AdSource::Mediation},
}});
inline constexpr engine::EnumTable kAdFormatNames(std::array<std::pair<std::string_view, AdFormat>, 5>{{
    {"interstitial", AdFormat::Interstitial},
    {"rewarded", AdFormat::Rewarded},
    {"app-open", AdFormat::AppOpen},
    {"banner", AdFormat::Banner},
    {"medium rectangle", AdFormat::MediumRectangle},
}});

// A simulated service's own line in the log, stamped with unscaled time so
// load, retry and show timings can be read off a headless run. Never given
// unit identifiers or keys.
void LogService(AdSource source, std::string_view message);

namespace AdErrorCode {
constexpr int InvalidRequest = 1;
constexpr int NoFill = 3;
constexpr int NotInitialized = 4;
constexpr int NotReady = 10;
constexpr int AlreadyShowing = 11;
constexpr int DisplayFailed = 12;
constexpr int ConsentUnavailable = 20;
}  // namespace AdErrorCode

// An error as the services report it. The message never carries a unit
// identifier or a key, so callers may log it as it stands.
struct AdError {
    int code = 0;
    std::string message;
    const std::string& GetMessage() const { return message; }
};

// What one impression earned, in millionths of the currency unit.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

struct AdReward {
    std::string type = "reward";
    double amount = 1.0;
};

}  // namespace ads
