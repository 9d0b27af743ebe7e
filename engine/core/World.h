#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace engine {

// The engine's object world: loaded scenes, the registry of live components
// in creation order, deferred destruction, routines and scheduled calls. One
// per engine context.
class World {
  public:
    static World& Get() { return Context::Current().world(); }
    // Drops every scene without callbacks: the context's end, not a game event.
    void TearDown();

    // Scenes
    Scene& CreateScene(const std::string& name, int buildIndex);
    void UnloadScene(Scene& scene);
    Scene* ActiveScene() const { return activeScene_; }
    void SetActiveScene(Scene* scene) { activeScene_ = scene; }
    Scene& PersistentScene();
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
    // The scene new objects go into: the one being built, else the active one.
    Scene& CreationTarget();
    void SetBuildTarget(Scene* scene) { buildTarget_ = scene; }

    // Lifecycle
    void BeginActivationBatch() { ++batchDepth_; }
    void EndActivationBatch();
    // Closes the batch without activating its objects.
    void AbandonActivationBatch();
    bool InActivationBatch() const { return batchDepth_ > 0; }
    void Register(Component* component);
    // A component that may now be owed its Start; RunStart sorts out which are.
    void QueueStart(Component* component);
    void QueueStartHierarchy(GameObject* object);
    void Activate(Component* component);
    void Deactivate(Component* component);
    void ActivateHierarchy(GameObject* object);
    void DeactivateHierarchy(GameObject* object);
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void ProcessDestroys();
    void MoveToPersistent(GameObject* root);

    // Per-frame passes over live components, in creation order.
    void RunStart();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // See Component::SetUpdateWanted.
    void SetUpdateWanted(Component* component, bool wanted);
    void Broadcast(const std::function<void(Component&)>& call);

    template <class T>
    T* FindFirst() {
        for (Component* c : TypeList<T>())
            if (c && IsFindable(c)) return As<T>(c);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll() {
        std::vector<T*> out;
        for (Component* c : TypeList<T>())
            if (c && IsFindable(c)) out.push_back(As<T>(c));
        return out;
    }

    RoutineScheduler& Routines() { return routines_; }
    void AddInvoke(Component* owner, std::function<void()> call, double delay, double repeat);
    void CancelInvokes(const Component* owner);
    void RunInvokes();

  private:
    // Components of one type (or deriving from it) in creation order, built on the first search for it.
    struct TypeRegistry {
        bool (*matches)(Component*);
        std::vector<Component*> members;
    };
    // A registry holds only components of its type, so a component type needs no checked cast;
    // an interface does.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
    static int NextTypeSlot();
    template <class T>
    static int TypeSlot() {
        static const int slot = NextTypeSlot();
        return slot;
    }
    template <class T>
    const std::vector<Component*>& TypeList() {
        const int slot = TypeSlot<T>();
        if (slot >= static_cast<int>(types_.size())) types_.resize(slot + 1);
        TypeRegistry& registry = types_[slot];
        if (!registry.matches) {
            registry.matches = [](Component* c) { return dynamic_cast<T*>(c) != nullptr; };
            matchingTypes_.clear();
            for (Component* c : components_)
                if (c && registry.matches(c)) registry.members.push_back(c);
        }
        return registry.members;
    }
    static constexpr unsigned kPhaseBits[3] = {Component::kFixedUpdatePhase, Component::kUpdatePhase,
                                               Component::kLateUpdatePhase};
    void JoinPhases(Component* c);
    void JoinPhase(Component* c, int phase);
    void LeavePhase(Component* c, int phase);
    void AddJoiner(Component* c, int phase);
    template <class Fn>
    void RunPhase(int phase, Fn&& fn);
    // Appends an object's children to walk_ and returns where they start.
    size_t PushChildren(GameObject* object);
    static bool IsFindable(const Component* c);
    void DestroyNow(GameObject* object);
    // A scene unload destroys thousands of components, few of which ever ran a routine.
    void StopRoutinesOf(Component* c) {
        if (c->routinesStarted_) routines_.StopAllOf(c);
    }
    void DestroyComponentNow(Component* component);
    void Unregister(Component* component);
    template <class Fn>
    void ForEachLive(Fn&& fn);

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    Scene* buildTarget_ = nullptr;
    std::vector<Component*> components_;
    // Set when a component leaves the registry, so a frame without destroys scans nothing.
    bool componentsHoled_ = false;
    // Each pass's components in creation order (with holes where one was destroyed), and those
    // that joined it since it last ran. The pass merges the two as it goes and leaves out those
    // that left, so joining and leaving cost the same however many components are on it.
    std::vector<Component*> phases_[3];
    std::vector<Component*> joining_[3];
    // What the pass under way has yet to merge in, soonest created first; a null left by one
    // destroyed meanwhile keeps its place. A joiner waiting there has no index of its own.
    static constexpr size_t kMerging = ~size_t{0};
    struct Joiner {
        size_t key;
        Component* component;
    };
    static bool LaterJoiner(const Joiner& a, const Joiner& b) { return a.key > b.key; }
    std::vector<Joiner> merging_;
    // Where each pass writes its list anew, swapped with it when the pass ends.
    std::vector<Component*> passOut_[3];
    // The pass under way (-1 for none), whether it is writing a new list, where it reads its
    // list, and the creation index past the last component it reached.
    int passPhase_ = -1;
    bool passMerging_ = false;
    size_t passAt_ = 0;
    size_t passReached_ = 0;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_;
    std::vector<TypeRegistry> types_;
    // The registries a component's own type belongs to, worked out once per type: a race's scenes
    // register thousands of components, and asking every registry by a cast costs more than the rest.
    const std::vector<int>& MatchingTypes(Component* component);
    // Keyed by the type's own record, which hashes as a pointer; a type with two records (one per
    // shared library) only gets two equal entries.
    std::unordered_map<const std::type_info*, std::vector<int>> matchingTypes_;
    // Children being visited by the (de)activation walks, one stretch per level.
    std::vector<Transform*> walk_;
    std::vector<GameObject*> batchObjects_;
    int batchDepth_ = 0;
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    RoutineScheduler routines_;
    struct InvokeEntry {
        Component* owner;
        std::shared_ptr<const std::function<void()>> call;
        double due;
        double repeat;  // below 0: once
        bool cancelled = false;
    };
    std::vector<InvokeEntry> invokes_;
};

// Objects created while a batch is open get Awake/OnEnable only when the
// outermost batch closes, after their editor values have been set. Scene
// builders and prefab functions open one. Closing passes on what an Awake or
// OnEnable throws (the objects after it stay unactivated); a batch left by an
// exception activates nothing, so half-built objects never wake up while the
// error is on its way out.
class ActivationBatch {
  public:
    ActivationBatch() : exceptions_(std::uncaught_exceptions()) { World::Get().BeginActivationBatch(); }
    ~ActivationBatch() noexcept(false) {
        if (std::uncaught_exceptions() > exceptions_)
            World::Get().AbandonActivationBatch();
        else
            World::Get().EndActivationBatch();
    }
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;

  private:
    int exceptions_;
};

template <class T>
T* FindObjectOfType() {
    return World::Get().FindFirst<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    return World::Get().FindAll<T>();
}

}  // namespace engine
