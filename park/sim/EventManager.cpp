/*
 * Carries events from whoever raises them to the methods subscribed to that kind, and turns
 * finished rewarded videos into such events. Raise first copies the listener ids, then looks each
 * one up again before calling it, so listeners may change the subscriptions or raise further
 * events from inside a call. An exception derived from std::exception is logged and the remaining
 * listeners still run.
 */
#include "park/sim/EventManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/AdRewardListener.h"

namespace {

// The videos the park asks for pay out as events on its bus.
class BusAdRewards final : public AdRewardListener {
  public:
    void OnLevelUpRewardTripled() override { EventManager::TriggerEvent(EventKind::LEVEL_UP_REWARD_TRIPLED); }
    void OnPassiveIncomeTripled() override { EventManager::TriggerEvent(EventKind::PASSIVE_INCOME_TRIPLED); }
    void OnProfitDoubled10Mins() override { EventManager::TriggerEvent(EventKind::PROFIT_DOUBLED_10MINS); }
    void OnDroneAdWatched() override { EventManager::TriggerEvent(EventKind::DRONE_AD_WATCHED); }
};

}  // namespace

void EventManager::ProvideAdRewards() {
    // The lambda captures nothing and looks the listener up at each call, so it follows the engine
    // context current at that moment.
    AdRewardListener::SetProvider([]() -> AdRewardListener* { return &engine::Current<BusAdRewards>(); });
}

void EventManager::Awake() {
    ClaimInstance();
}

void EventManager::TriggerEvent(EventKind kind) {
    EventManager* bus = Instance();
    // Without a bus the event is dropped silently and the observer does not see it either; only
    // subscribing logs an error.
    if (!bus) return;
    if (S().raiseObserver) S().raiseObserver(kind);
    bus->Raise(kind);
}

int EventManager::ListenerCount(EventKind kind) const {
    auto it = eventDictionary_.find(kind);
    return it == eventDictionary_.end() ? 0 : static_cast<int>(it->second.size());
}

EventManager* EventManager::Bus(const char* operation) {
    EventManager* bus = Instance();
    if (!bus)
        engine::Log::Error(std::string("EventManager: ") + operation +
                           " before the park's event bus exists; the park scene must create it first");
    return bus;
}

void EventManager::Add(EventKind kind, Listener listener) {
    // Ids are not reused, so a listener removed and added again during a raise counts as new. The
    // same pair added twice is called twice.
    listener.id = nextListenerId_++;
    eventDictionary_[kind].push_back(std::move(listener));
}

void EventManager::Remove(EventKind kind, const Listener& listener) {
    auto it = eventDictionary_.find(kind);
    if (it == eventDictionary_.end()) return;
    auto& list = it->second;
    // The latest equal subscription goes, as removing from a multicast list does.
    auto match =
        std::find_if(list.rbegin(), list.rend(), [&](const Listener& l) { return l.SameAs(listener); });
    // A reverse iterator's base lies one element further on, hence the step. Removing A from A, B,
    // A leaves A, B.
    if (match != list.rend()) list.erase(std::next(match).base());
}

void EventManager::Raise(EventKind kind) {
    auto it = eventDictionary_.find(kind);
    if (it == eventDictionary_.end()) return;
    // Listeners may subscribe or unsubscribe while the event runs: those added
    // now wait for the next raise, and those removed now are not called.
    if (raising_.size() <= raiseDepth_) raising_.resize(raiseDepth_ + 1);
    std::vector<uint64_t>& ids = raising_[raiseDepth_];
    ids.clear();
    for (const Listener& l : it->second)
        ids.push_back(l.id);
    ++raiseDepth_;
    struct Leave {
        size_t& depth;
        ~Leave() { --depth; }
    } leave{raiseDepth_};
    for (uint64_t id : ids) {
        // Fetched anew on each pass, since the previous listener may have grown or shrunk the
        // list. If listener 1 of 1, 2, 3 removes 2 and adds 4, only 3 still runs.
        auto& list = eventDictionary_[kind];
        auto found = std::find_if(list.begin(), list.end(), [id](const Listener& l) { return l.id == id; });
        if (found == list.end()) continue;
        // A listener destroyed without unsubscribing is a fault of its owner; never call into freed memory.
        if (found->alive && !*found->alive) {
            engine::Log::Warning("EventManager: a destroyed listener of " +
                                 std::string(kEventKindNames.Name(kind, "UNKNOWN")) +
                                 " never stopped listening");
            list.erase(found);
            continue;
        }
        // Keeps the callable alive when the listener unsubscribes itself while running.
        const auto call = found->call;
        try {
            (*call)();
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
        }
    }
}
