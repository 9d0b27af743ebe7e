/*
 * Hands out one instance per API key from a map fetched through engine::Current, and logs an
 * instance's events once it has connected.
 */
#include "services/analytics/SecondaryAttributionSdk.h"

#include <map>
#include <memory>

#include "engine/core/Context.h"
#include "services/analytics/AnalyticsLog.h"

namespace analytics {
namespace {

struct Made {
    std::map<std::string, std::unique_ptr<SecondaryAttributionSdk>> byKey;
};

std::map<std::string, std::unique_ptr<SecondaryAttributionSdk>>& Instances() {
    return engine::Current<Made>().byKey;
}

}  // namespace

SecondaryAttributionSdk& SecondaryAttributionSdk::GetInstance(const std::string& apiKey) {
    // An unseen key inserts an empty slot, which the next line fills.
    auto& slot = Instances()[apiKey];
    if (!slot) slot.reset(new SecondaryAttributionSdk(apiKey));
    return *slot;
}

void SecondaryAttributionSdk::SendEvent(const std::string& name) {
    if (!connected_) return;
    AnalyticsLog::Write("secondary", name, nlohmann::ordered_json::object());
}

void SecondaryAttributionSdk::Reset() {
    // Destroys the instances, so references obtained from GetInstance must not be used afterwards.
    Instances().clear();
}

}  // namespace analytics
