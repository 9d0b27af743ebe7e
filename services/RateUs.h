#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class DataReader;
}

// Rate-now and rate-later for buttons. The store page address is a setting:
// an https pattern whose "{0}" takes the application identifier. With no
// pattern configured nothing is ever opened.
class RateUs : public engine::Component {
  public:
    static constexpr const char* AlreadyRateKey = "ALreadyrate";

    std::string iOSAppID;
    std::string androidRatingPattern;
    std::string applicationIdentifier;
    std::string url;

    // data/RateUs.json; a pattern that is not https with "{0}", or an identifier
    // with other than letters, digits, dots and underscores, is a data error.
    void ReadSettings(const engine::DataReader& reader);

    void Start() override;
    // True when the store page was opened.
    bool RateNow();
    void RateLater();

    static std::string BuildUrl(const std::string& pattern, const std::string& identifier);
};
