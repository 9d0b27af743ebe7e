/*
 * Keeps the key, listener and started flag in one state object fetched through engine::Current,
 * and turns events into analytics log entries. InitSDK comes first, then StartSDK, then SendEvent.
 */
#include "services/analytics/PrimaryAttributionSdk.h"

#include "engine/core/Context.h"
#include "services/analytics/AnalyticsLog.h"

namespace analytics {
namespace {

struct State {
    std::string devKey;
    PrimaryAttributionSdk::ConversionListener listener;
    bool started = false;
};

State& Current() {
    return engine::Current<State>();
}

}  // namespace

void PrimaryAttributionSdk::InitSDK(const std::string& devKey, ConversionListener listener) {
    Current().devKey = devKey;
    Current().listener = std::move(listener);
}

void PrimaryAttributionSdk::StartSDK() {
    // Evaluated once per call: an empty key leaves the service stopped, and a key supplied later
    // takes effect only when StartSDK runs again.
    Current().started = !Current().devKey.empty();
}

bool PrimaryAttributionSdk::IsStarted() {
    return Current().started;
}

void PrimaryAttributionSdk::SendEvent(const std::string& name,
                                      const std::map<std::string, std::string>& values) {
    if (!Current().started) return;
    nlohmann::ordered_json fields;
    // Created up front so an event without values still carries an empty object.
    fields["values"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values)
        fields["values"][key] = value;
    AnalyticsLog::Write("primary", name, std::move(fields));
}

void PrimaryAttributionSdk::Reset() {
    Current() = State{};
}

}  // namespace analytics
