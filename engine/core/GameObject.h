#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

// An object's layer. It reads as the plain number; every assignment of a different one is counted,
// so the physics learns of layer changes where they happen instead of asking every object every step.
class ObjectLayer {
  public:
    ObjectLayer() = default;
    ObjectLayer(const ObjectLayer&) = delete;
    ObjectLayer& operator=(const ObjectLayer& other) { return *this = other.value_; }
    ObjectLayer& operator=(int layer) {
        if (layer != value_) {
            value_ = layer;
            ++Context::Current().changes().objectLayers;
        }
        return *this;
    }
    operator int() const { return value_; }
    // Moves on at every change of any object's layer.
    static unsigned Changes() { return Context::Current().changes().objectLayers; }

  private:
    int value_ = 0;
};

// A scene object: a transform, a list of components, an active flag.
// Objects are created into a scene (the active one unless told otherwise)
// and owned by it; Destroy removes them at the end of the frame.
// Cache-line aligned, so that its flags, its transform's header and its world pose share one line.
class alignas(64) GameObject : public Object {
    // Where the world's destruction of this object's subtree has got to.
    enum class FreeStage : unsigned char { Kept, InSubtree, Released };
    // The flags and the transform every physics pass reads come first, next to each other.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    // Listed in the world's open activation batch.
    bool inActivationBatch_ = false;
    FreeStage freeStage_ = FreeStage::Kept;
    Transform transform_;

  public:
    // Creates an object in the parent's scene, or the active scene when there
    // is no parent.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    static GameObject* CreateIn(Scene& scene, std::string name);
    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), PhasesOf<T>());
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = CastTo<T>(c.get()); t && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    bool IsDestroyPending() const { return destroyPending_; }

    std::string tag = "Untagged";
    ObjectLayer layer;

  private:
    // A final type matches only itself, and comparing type records is cheaper than a checked cast
    // (the interface asks every rectangle for its canvas).
    template <class T>
    static T* CastTo(Component* c) {
        if constexpr (std::is_final_v<T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }

    friend class World;
    friend class Scene;
    friend class Transform;
    friend class Component;
    GameObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component, unsigned phases);
    // The per-frame passes a type may need: those whose hook it overrides, as far as can be
    // seen from here (a hidden override counts as one; the default hook also drops out when called).
    template <class T>
    static constexpr unsigned PhasesOf() {
        using Default = void (Component::*)();
        unsigned phases = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Default>; })
            phases |= Component::kFixedUpdatePhase;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Default>; })
            phases |= Component::kUpdatePhase;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Default>; })
            phases |= Component::kLateUpdatePhase;
        return phases;
    }
    // Runs OnEnable/OnDisable after a change that may have flipped activeInHierarchy.
    void OnHierarchyActiveChanged(bool wasActive);
    // Recomputes the cached active-in-hierarchy flag here and below.
    void RefreshHierarchyActive();

    Scene* scene_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Destroy at the end of this frame (an object takes its children and components with it).
void Destroy(GameObject* object);
void Destroy(Component* component);
// Keep a root object (and its children) alive across single scene loads.
void DontDestroyOnLoad(GameObject* object);

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.Children())
        if (auto* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
    for (Transform* child : transform_.Children()) {
        auto more = child->gameObject()->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

// Asked for by every racer and trigger box every step: a read, not a call.
inline Transform& Component::transform() const {
    return gameObject_->transform();
}

inline bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && gameObject_ && gameObject_->activeInHierarchy();
}

}  // namespace engine
