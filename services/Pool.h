/*
 * Hands out copies of templates and takes them back, with one stack of waiting copies per template
 * and one map from each handed-out copy to its template. PopulatePool creates and fills a stack;
 * Instantiate pops from it, or makes a new copy when nothing usable is left, and records the copy;
 * Destroy uses that record to find the stack to return it to. Populate a template before giving
 * its copies back, with a count of 0 if need be, since Destroy does not create stacks.
 */
#pragma once

#include <map>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace ObjectPool {

// Recycles copies of template objects (whole scene objects or components on
// them), one last-in-first-out stack per template, so that play makes and
// destroys no objects once the stacks have grown.
class Pool {
  public:
    template <class T>
    T* Instantiate(T* obj, bool shouldCheckCallbacks);
    template <class T>
    T* Instantiate(T* obj, engine::GameObject* parent, bool shouldCheckCallbacks);
    template <class T>
    T* Instantiate(T* obj, const engine::Vector3& position, const engine::Quaternion& rotation,
                   bool shouldCheckCallbacks);
    template <class T>
    T* Instantiate(T* obj, const engine::Vector3& position, const engine::Quaternion& rotation,
                   engine::GameObject* parent, bool shouldCheckCallbacks);

    void Destroy(engine::Object* obj, bool shouldCheckCallbacks);

    template <class T>
    void PopulatePool(T* obj, int count, bool shouldCheckCallbacks) {
        PopulatePool(obj, count, nullptr, shouldCheckCallbacks);
    }
    template <class T>
    void PopulatePool(T* obj, int count, engine::GameObject* parent, bool shouldCheckCallbacks);

    // Handed-out copies are untouched, but with the stack gone they cannot be given back until the
    // template is populated again.
    void ClearPool(engine::Object* obj, bool destroyContents);
    void ClearAllPools(bool destroyContents);
    void DestroyInstantiatedObjects();
    // The templates of the handed-out copies of type T (what the pool records for them).
    template <class T>
    std::vector<T*> GetInstantiatedObjectsOfType() const;

    int StoredCount(const engine::Object* obj) const;
    int InstantiatedCount() const { return static_cast<int>(instantiatedObjects.size()); }

  private:
    struct Entry {
        engine::Object* object;
        // Tells whether the object still lives; the raw pointer alone would dangle once the scene
        // destroyed it.
        engine::Ref<engine::Object> alive;
        bool IsNull() const { return !alive; }
    };

    template <class T>
    T* MakeCopy(T* obj, engine::GameObject* parent);
    template <class T>
    T* InstantiatePlain(T* obj, engine::GameObject* parent, bool shouldCheckCallbacks);
    static engine::Transform* TransformOf(engine::Object* obj);
    static void DestroySceneObject(engine::Object* obj);
    static bool TryCallOnPopulated(engine::Object* obj);
    static bool TryCallOnInstantiated(engine::Object* obj);
    static bool TryCallOnDestroyed(engine::Object* obj);
    static void LogInstantiateNull();
    static void LogPopulateNull();
    static void AttachKeepingWorld(engine::Transform* transform, engine::GameObject* parent);

    // Keyed by template; the back of each vector is the next copy to be handed out.
    std::map<const engine::Object*, std::vector<Entry>> pools;
    using Handed = std::map<const engine::Object*, const engine::Object*>;
    Handed instantiatedObjects;
    // Map nodes of copies given back, reused for the next copy handed out: pooling makes no allocation.
    std::vector<Handed::node_type> spareNodes;
};

template <class T>
T* Pool::MakeCopy(T* obj, engine::GameObject* parent) {
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return engine::Instantiate(obj, parent);
    else
        return engine::Instantiate<T>(obj, parent);
}

// Every Instantiate overload ends here. A newly made copy gets OnPopulated and then
// OnInstantiated; a recycled one gets only OnInstantiated. The copy is recorded after these
// callbacks, so they must not give it back: Destroy would not find it yet.
template <class T>
T* Pool::InstantiatePlain(T* obj, engine::GameObject* parent, bool shouldCheckCallbacks) {
    if (!obj) {
        LogInstantiateNull();
        return nullptr;
    }
    T* copy = nullptr;
    if (auto it = pools.find(obj); it != pools.end()) {
        auto& stack = it->second;
        // Entries whose object has died are dropped on the way: with A below a dead B, B is popped
        // and skipped, then A is handed out.
        while (!stack.empty() && !copy) {
            Entry entry = stack.back();
            stack.pop_back();
            if (!entry.IsNull()) copy = static_cast<T*>(entry.object);
        }
    }
    if (copy) {
        // Without a parent given, a recycled copy stays under whichever one it has.
        if (parent) AttachKeepingWorld(TransformOf(copy), parent);
        if (shouldCheckCallbacks) TryCallOnInstantiated(copy);
    } else {
        copy = MakeCopy(obj, parent);
        if (!copy) return nullptr;
        if (shouldCheckCallbacks) {
            TryCallOnPopulated(copy);
            TryCallOnInstantiated(copy);
        }
    }
    if (spareNodes.empty()) {
        instantiatedObjects.emplace(copy, obj);
    } else {
        Handed::node_type node = std::move(spareNodes.back());
        spareNodes.pop_back();
        // A node outside the map may have its key rewritten, which std::map forbids for elements
        // inside it.
        node.key() = copy;
        node.mapped() = obj;
        instantiatedObjects.insert(std::move(node));
    }
    return copy;
}

template <class T>
T* Pool::Instantiate(T* obj, bool shouldCheckCallbacks) {
    return InstantiatePlain(obj, nullptr, shouldCheckCallbacks);
}

template <class T>
T* Pool::Instantiate(T* obj, engine::GameObject* parent, bool shouldCheckCallbacks) {
    return InstantiatePlain(obj, parent, shouldCheckCallbacks);
}

template <class T>
T* Pool::Instantiate(T* obj, const engine::Vector3& position, const engine::Quaternion& rotation,
                     bool shouldCheckCallbacks) {
    return Instantiate(obj, position, rotation, nullptr, shouldCheckCallbacks);
}

template <class T>
T* Pool::Instantiate(T* obj, const engine::Vector3& position, const engine::Quaternion& rotation,
                     engine::GameObject* parent, bool shouldCheckCallbacks) {
    T* copy = InstantiatePlain(obj, parent, shouldCheckCallbacks);
    if (!copy) return nullptr;
    engine::Transform* t = TransformOf(copy);
    // Set after OnInstantiated has run, so that callback cannot rely on the final position or
    // rotation.
    t->SetPosition(position);
    t->SetRotation(rotation);
    return copy;
}

template <class T>
void Pool::PopulatePool(T* obj, int count, engine::GameObject* parent, bool shouldCheckCallbacks) {
    if (!obj) {
        LogPopulateNull();
        return;
    }
    // Made even for a count of 0. The reference survives insertions for other templates, but a
    // callback must not clear this template's pool during the loop.
    auto& stack = pools[obj];
    for (int i = 0; i < count; ++i) {
        T* copy = MakeCopy(obj, parent);
        if (!copy) return;
        if (shouldCheckCallbacks) TryCallOnPopulated(copy);
        stack.push_back({copy, engine::Ref<engine::Object>(copy)});
    }
}

// The copy decides the match but its template is returned, once per copy: three copies of one
// template list it three times.
template <class T>
std::vector<T*> Pool::GetInstantiatedObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& [copy, original] : instantiatedObjects)
        if (dynamic_cast<const T*>(copy)) out.push_back(const_cast<T*>(dynamic_cast<const T*>(original)));
    return out;
}

}  // namespace ObjectPool
