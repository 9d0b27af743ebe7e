#pragma once

#include <string>
#include <vector>

namespace analytics {

// The second install-attribution service, kept on the device: an instance
// per API key, told which device parameters the player opted into, connected,
// then recording bare event names in the analytics log. The key is held,
// never written or logged.
class SecondaryAttributionSdk {
  public:
    static SecondaryAttributionSdk& GetInstance(const std::string& apiKey);

    void SetOptInParameters(std::vector<std::string> parameters) { optIn_ = std::move(parameters); }
    const std::vector<std::string>& OptInParameters() const { return optIn_; }
    void Connect() { connected_ = !apiKey_.empty(); }
    bool IsConnected() const { return connected_; }
    // Dropped until connected.
    void SendEvent(const std::string& name);

    static void Reset();

  private:
    explicit SecondaryAttributionSdk(std::string apiKey) : apiKey_(std::move(apiKey)) {}

    std::string apiKey_;
    std::vector<std::string> optIn_;
    bool connected_ = false;
};

}  // namespace analytics
