/*
 * Queues named events and hands each one to an attribution SDK after a random real-time delay of
 * one to two seconds. The public calls end in one of the two OnDelaySend methods, which set up
 * their SDK, record the send in pending_ and start a routine that later removes the record and
 * delivers it. Whatever is in pending_ is still owed, so quitting can flush it at once and no
 * event goes out twice. The keys must be read before Start, which passes them to the SDKs.
 */
#include "services/AnalyticsManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/DataReader.h"
#include "services/AdvertisementManager.h"
#include "services/analytics/PrimaryAttributionSdk.h"
#include "services/analytics/SecondaryAttributionSdk.h"

using analytics::PrimaryAttributionSdk;
using analytics::SecondaryAttributionSdk;
using engine::Log;

namespace {

// The messages in ReadSettings spell these lengths out, so change both together.
constexpr size_t kPrimaryKeyLength = 22;
constexpr size_t kSecondaryKeyLength = 32;

// Letters of either case pass unless upperOnly is set, and an empty key fails on its length. The
// lambda takes unsigned char because the cctype functions are undefined for negative char values.
bool IsKey(const std::string& key, size_t length, bool upperOnly) {
    return key.size() == length && std::all_of(key.begin(), key.end(), [upperOnly](unsigned char c) {
               return std::isdigit(c) || std::isupper(c) || (!upperOnly && std::islower(c));
           });
}

}  // namespace

void AnalyticsManager::ReadSettings(const engine::DataReader& reader) {
    PRIMARY_SDK_DEV_KEY = reader.String("primaryDevKey");
    if (!IsKey(PRIMARY_SDK_DEV_KEY, kPrimaryKeyLength, false))
        reader.Fail("primaryDevKey", "must be 22 letters and digits");
    SECONDARY_SDK_API_KEY = reader.String("secondaryApiKey");
    if (!IsKey(SECONDARY_SDK_API_KEY, kSecondaryKeyLength, true))
        reader.Fail("secondaryApiKey", "must be 32 upper-case letters and digits");
    reader.WarnUnread();
}

void AnalyticsManager::Awake() {
    if (!ClaimInstance()) return;
    // Maps a level to the extra name OnSendOfferEvent sends to the secondary SDK. Levels without
    // an entry, such as 10 or 65, send only their LV name.
    keyValuePairs = {{20, "A3NUbo_USER_20"},   {30, "B3NUbo_USER_30"},   {40, "A3NlyUbo_USER_40"},
                     {50, "D3NlyUbo_USER_50"}, {60, "F3NlyUbo_USER_60"}, {70, "H3NlyUbo_USER_70"},
                     {80, "J3NlyUbo_USER_80"}, {15, "B0Nlbo_USER_15"},   {25, "C3NlyUbo_USER_25"},
                     {35, "E3NlyUbo_USER_35"}, {55, "G3NlyUbo_USER_55"}, {45, "I3NlyUbo_USER_45"}};
}

void AnalyticsManager::Start() {
    if (!IsInstance()) return;
    InitPrimaryAnalyticSDK();
    InitSecondaryAnalyticSDK();
}

void AnalyticsManager::OnApplicationQuit() {
    // A send still waiting for its delay would otherwise be lost with the process.
    std::vector<PendingSend> due;
    // Emptying pending_ before delivering means a routine that still wakes up finds no record and
    // ends without sending again.
    due.swap(pending_);
    for (const PendingSend& send : due)
        Deliver(send);
}

void AnalyticsManager::InitPrimaryAnalyticSDK() {
    // Deliver drops primary events while this flag is false; OnDelaySendPrimaryEvent comes through
    // here before it queues, so the flag is set by the time a send is due.
    firePrimaryInitialized = true;
    PrimaryAttributionSdk::InitSDK(PRIMARY_SDK_DEV_KEY, nullptr);
    PrimaryAttributionSdk::StartSDK();
}

void AnalyticsManager::InitSecondaryAnalyticSDK() {
    SecondaryAttributionSdk& sdk = SecondaryAttributionSdk::GetInstance(SECONDARY_SDK_API_KEY);
    sdk.SetOptInParameters(
        {"ip_address", "advertising_id", "developer_device_id", "limit_ad_tracking", "referrer"});
    sdk.Connect();
    fireSecondaryInitialized = true;
}

void AnalyticsManager::SendEvent(const std::string& name) {
    OnDelaySendPrimaryEvent(name);
    OnDelaySendSecondaryEvent(name);
}

// Sends only for multiples of five from level 10 up, and only once the ads manager exists and
// reports its video count as met. Level 20 sends LV20 to both SDKs and then A3NUbo_USER_20 to the
// secondary one; level 12 sends nothing.
void AnalyticsManager::OnSendOfferEvent(int event_lv) {
    const std::string name = "LV" + std::to_string(event_lv);
    const AdvertisementManager* ads = AdvertisementManager::Instance();
    if (event_lv < 10 || event_lv % 5 != 0 || !ads || !ads->isVideoCountMeet(1)) return;
    OnDelaySendSecondaryEvent(name);
    OnDelaySendPrimaryEvent(name);
    if (auto it = keyValuePairs.find(event_lv); it != keyValuePairs.end())
        OnDelaySendSecondaryEvent(it->second);
}

// Starts at level 5 and, unlike the offer event, doesn't depend on ads: 5 sends STG_LV5 to both
// SDKs, while 4 and 7 send nothing.
void AnalyticsManager::OnSendSlideOfferEvent(int event_lv) {
    if (event_lv <= 4 || event_lv % 5 != 0) return;
    const std::string name = "STG_LV" + std::to_string(event_lv);
    OnDelaySendSecondaryEvent(name);
    OnDelaySendPrimaryEvent(name);
}

void AnalyticsManager::OnDelaySendPrimaryEvent(const std::string& name) {
    InitPrimaryAnalyticSDK();
    StartTimedSend(Sdk::Primary, name);
}

void AnalyticsManager::OnDelaySendSecondaryEvent(const std::string& name) {
    InitSecondaryAnalyticSDK();
    StartTimedSend(Sdk::Secondary, name);
}

// The record goes in before the routine starts, because the routine looks it up by id. An index
// would not do: sends finish in random order and each erase shifts the later ones. Each call draws
// its own delay, so events can overtake one another.
void AnalyticsManager::StartTimedSend(Sdk sdk, const std::string& name) {
    const int id = nextId_++;
    pending_.push_back({id, sdk, name});
    StartRoutine(DelayedSend(id, engine::Random::Range(kSendDelayMin, kSendDelayMax)));
}

// Real time: the race's pause and the park's speed-ups must not hold or hurry a send.
engine::Routine AnalyticsManager::DelayedSend(int id, float delay) {
    co_await engine::RealtimeSeconds{delay};
    auto it =
        std::find_if(pending_.begin(), pending_.end(), [id](const PendingSend& s) { return s.id == id; });
    // No record means OnApplicationQuit has already delivered this send.
    if (it == pending_.end()) co_return;
    // Copied first, since erase destroys the element that the iterator points to.
    const PendingSend send = *it;
    pending_.erase(it);
    Deliver(send);
}

void AnalyticsManager::Deliver(const PendingSend& send) {
    if (send.sdk == Sdk::Primary) {
        if (firePrimaryInitialized) PrimaryAttributionSdk::SendEvent(send.name, {{send.name, "1"}});
        Log::Error("PrimaryAttributionSdk.SendEvent: " + send.name);
    } else {
        SecondaryAttributionSdk::GetInstance(SECONDARY_SDK_API_KEY).SendEvent(send.name);
        Log::Error("SecondaryAttributionSdk.SendEvent: " + send.name);
    }
}
