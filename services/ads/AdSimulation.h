#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class DataReader;
}

namespace ads {

struct AdSimulationOverride;

// How one simulated ad service behaves: the tuning a real service would get
// from its servers and its audience.
struct AdSimulation {
    float fillRate = 1.0f;         // share of loads that return an ad
    float latency = 1.0f;          // seconds from a request to its answer
    float showFailureRate = 0.0f;  // share of shows that fail to open
    float earlyCloseRate = 0.0f;   // share of full-screen ads the viewer closes halfway
    float adLength = 5.0f;         // seconds a full-screen ad plays
    float bannerRetry = 30.0f;     // seconds before a banner that found no ad asks again
    int64_t paidMicros = 2500;     // reported value of one impression
    std::string currencyCode = "USD";

    // Throws DataError naming the file and the key for a missing or bad value.
    static AdSimulation Read(const engine::DataReader& reader);
    void Apply(const AdSimulationOverride& change);
};

// The consent service's answers.
struct ConsentSimulation {
    float latency = 0.5f;
    bool updateFails = false;   // the consent information cannot be fetched
    bool formRequired = false;  // the user must answer a consent form
    bool formFails = false;     // the form cannot be shown
    bool canRequestAds = true;  // what the user's answer allows

    static ConsentSimulation Read(const engine::DataReader& reader);
};

// The --ads command-line change, applied to both services over data/Ads.json:
// "fill=0,latency=2,showfail=0.1,close=0.2,length=3".
struct AdSimulationOverride {
    std::optional<float> fillRate;
    std::optional<float> latency;
    std::optional<float> showFailureRate;
    std::optional<float> earlyCloseRate;
    std::optional<float> adLength;

    // Throws std::invalid_argument with a message for the user.
    static AdSimulationOverride Parse(std::string_view text);
    static std::string_view Keys() { return "fill, latency, showfail, close, length"; }

    // The process-wide change the launcher asked for; services read it when created.
    static void SetForProcess(const AdSimulationOverride& change);
    static const AdSimulationOverride& ForProcess();
    static void ClearForProcess();
};

// Picks a given share of trials, spread evenly and without randomness, so a
// simulated service behaves the same in every run and never draws from the
// game's random sequence. With share r the first pick is trial ceil(1/r).
class ShareCounter {
  public:
    bool Next(float share);

  private:
    int64_t trials_ = 0;
};

}  // namespace ads
