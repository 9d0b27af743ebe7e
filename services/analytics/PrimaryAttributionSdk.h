#pragma once

#include <functional>
#include <map>
#include <string>

namespace analytics {

// The first install-attribution service, kept on the device: it takes a
// developer key, is started, and records events by name with string values
// in the analytics log. The key is held, never written or logged.
class PrimaryAttributionSdk {
  public:
    using ConversionListener = std::function<void(const std::map<std::string, std::string>&)>;

    static void InitSDK(const std::string& devKey, ConversionListener listener = nullptr);
    static void StartSDK();
    static bool IsStarted();
    // Dropped unless the service was initialised with a key and started.
    static void SendEvent(const std::string& name, const std::map<std::string, std::string>& values);
    static void Reset();
};

}  // namespace analytics
