#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/PersistentInstance.h"

namespace engine {
class DataReader;
}

// Sends named events to the two install-attribution services, each after its
// own short random delay, and the level milestones of both modes. Created in
// the start-up scene; survives scene loads.
class AnalyticsManager : public PersistentInstance<AnalyticsManager> {
  public:
    bool firePrimaryInitialized = false;
    bool fireSecondaryInitialized = false;
    std::map<int, std::string> keyValuePairs;
    // Settings (data/Analytics.json); never logged or written.
    std::string PRIMARY_SDK_DEV_KEY;
    std::string SECONDARY_SDK_API_KEY;

    static constexpr float kSendDelayMin = 1.0f;
    static constexpr float kSendDelayMax = 2.0f;

    // Bad keys are DataErrors naming the key.
    void ReadSettings(const engine::DataReader& reader);

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;

    void SendEvent(const std::string& name);
    void OnSendOfferEvent(int event_lv);
    void OnSendSlideOfferEvent(int event_lv);
    void onTotalRewardEvent(const std::string& name) { OnDelaySendPrimaryEvent(name); }
    void OnSendPrimaryEvent(const std::string& name) { OnDelaySendPrimaryEvent(name); }
    void OnSendSecondaryEvent(const std::string& name) { OnDelaySendSecondaryEvent(name); }
    void OnDelaySendPrimaryEvent(const std::string& name);
    void OnDelaySendSecondaryEvent(const std::string& name);

    // Sends waiting for their delay.
    int PendingSends() const { return static_cast<int>(pending_.size()); }

  private:
    enum class Sdk { Primary, Secondary };
    struct PendingSend {
        int id = 0;
        Sdk sdk = Sdk::Primary;
        std::string name;
    };

    void InitPrimaryAnalyticSDK();
    void InitSecondaryAnalyticSDK();
    void StartTimedSend(Sdk sdk, const std::string& name);
    engine::Routine DelayedSend(int id, float delay);
    void Deliver(const PendingSend& send);

    std::vector<PendingSend> pending_;
    int nextId_ = 1;
};
