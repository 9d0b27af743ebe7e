#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/PersistentInstance.h"
#include "park/sim/EventKind.h"

// The park's publish/subscribe bus: payload-free events keyed by EventKind.
// Raising is synchronous: every listener of the kind runs, in the order it
// subscribed, before TriggerEvent returns. A listener is an (object, method)
// pair, so unsubscribing with the same pair removes the earlier subscription.
// The first bus lives for the whole process; later copies remove themselves.
class EventManager : public PersistentInstance<EventManager> {
  public:
    void Awake() override;

    template <class T>
    static void StartListening(EventKind kind, T* target, void (T::*method)()) {
        if (EventManager* bus = Bus("StartListening")) bus->Add(kind, MakeListener(target, method));
    }
    template <class T>
    static void StopListening(EventKind kind, T* target, void (T::*method)()) {
        if (EventManager* bus = Instance()) bus->Remove(kind, MakeListener(target, method));
    }
    static void TriggerEvent(EventKind kind);
    // Sets the provider of the park's rewarded-video payouts (raised on the bus) in the current engine
    // context.
    static void ProvideAdRewards();
    // Sees every event as it is raised, before its listeners run (the bot's log, tools).
    static void SetRaiseObserver(std::function<void(EventKind)> observer) {
        S().raiseObserver = std::move(observer);
    }

    // For inspection: whether anybody ever subscribed to the kind, and how many listen now.
    bool HasEntry(EventKind kind) const { return eventDictionary_.contains(kind); }
    int ListenerCount(EventKind kind) const;

  private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Listener {
        uint64_t id = 0;
        const void* target = nullptr;
        std::type_index type = typeid(void);
        MethodBytes method{};
        std::shared_ptr<engine::Object*> alive;  // set when the target is a scene object
        // Shared, so a raise can hold on to it without copying the callable.
        std::shared_ptr<const std::function<void()>> call;
        bool SameAs(const Listener& other) const {
            return target == other.target && type == other.type && method == other.method;
        }
    };

    template <class T>
    static Listener MakeListener(T* target, void (T::*method)()) {
        static_assert(sizeof(method) <= sizeof(MethodBytes), "member function pointer too large");
        Listener listener;
        listener.target = target;
        listener.type = typeid(T);
        std::memcpy(listener.method.data(), &method, sizeof(method));
        if constexpr (std::is_base_of_v<engine::Object, T>)
            if (target) listener.alive = static_cast<const engine::Object*>(target)->AliveCell();
        listener.call =
            std::make_shared<const std::function<void()>>([target, method] { (target->*method)(); });
        return listener;
    }

    static EventManager* Bus(const char* operation);
    void Add(EventKind kind, Listener listener);
    void Remove(EventKind kind, const Listener& listener);
    void Raise(EventKind kind);

    std::map<EventKind, std::vector<Listener>> eventDictionary_;
    // Listener ids of the raises under way, one list per nesting depth, kept between raises.
    std::deque<std::vector<uint64_t>> raising_;  // a deque: deeper raises never move the lists of outer ones
    size_t raiseDepth_ = 0;
    uint64_t nextListenerId_ = 1;
    struct State {
        std::function<void(EventKind)> raiseObserver;
    };
    static State& S() { return engine::Current<State>(); }
};
