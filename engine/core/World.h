#pragma once

#include <cstdint>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace engine {

// The engine's object world: loaded scenes, the registry of live components
// in creation order, deferred destruction, routines and scheduled calls. One
// instance per process; ResetEngine() gives tests a clean one.
class World {
  public:
    static World& Get();
    static void Reset();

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
    bool InActivationBatch() const { return batchDepth_ > 0; }
    void Register(Component* component);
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
    void Broadcast(const std::function<void(Component&)>& call);

    template <class T>
    T* FindFirst() const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && IsFindable(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && IsFindable(c)) out.push_back(t);
        return out;
    }

    RoutineScheduler& Routines() { return routines_; }
    void SetLive(const Component* c, bool live) {
        if (c->registryIndex_ < components_.size() && components_[c->registryIndex_] == c)
            live_[c->registryIndex_] = live ? 1 : 0;
    }
    void AddInvoke(Component* owner, std::function<void()> call, double delay, double repeat);
    void CancelInvokes(const Component* owner);
    void RunInvokes();

  private:
    static bool IsFindable(const Component* c);
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void Unregister(Component* component);
    template <class Fn>
    void ForEachLive(Fn&& fn);

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    Scene* buildTarget_ = nullptr;
    std::vector<Component*> components_;
    std::vector<uint8_t> live_;  // per registry slot: the component's OnEnable ran and OnDisable has not
    std::vector<GameObject*> batchObjects_;
    int batchDepth_ = 0;
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    RoutineScheduler routines_;
    struct InvokeEntry {
        Component* owner;
        std::function<void()> call;
        double due;
        double repeat;  // below 0: once
        bool cancelled = false;
    };
    std::vector<InvokeEntry> invokes_;
};

// Objects created while a batch is open get Awake/OnEnable only when the
// outermost batch closes, after their editor values have been set. Scene
// builders and prefab functions open one.
class ActivationBatch {
  public:
    ActivationBatch() { World::Get().BeginActivationBatch(); }
    ~ActivationBatch() { World::Get().EndActivationBatch(); }
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;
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
