/*
 * Takes copies back, empties stacks and sends the IPoolable callbacks; the function templates that
 * hand copies out are in the header. A copy moves between two records: Destroy drops it from
 * instantiatedObjects and pushes it on its template's stack in pools. That stack must already
 * exist, and only PopulatePool creates one, so a template is populated before its copies are given
 * back.
 */
#include "services/Pool.h"

#include "engine/core/Log.h"
#include "services/IPoolable.h"

namespace ObjectPool {

namespace {

// For a game object, the first component that implements IPoolable answers; later ones are not
// told.
IPoolable* PoolableOf(engine::Object* obj) {
    if (auto* object = dynamic_cast<engine::GameObject*>(obj)) {
        for (const auto& c : object->Components())
            if (auto* poolable = dynamic_cast<IPoolable*>(c.get())) return poolable;
        return nullptr;
    }
    return dynamic_cast<IPoolable*>(obj);
}

}  // namespace

engine::Transform* Pool::TransformOf(engine::Object* obj) {
    if (auto* object = dynamic_cast<engine::GameObject*>(obj)) return &object->transform();
    return &static_cast<engine::Component*>(obj)->transform();
}

void Pool::AttachKeepingWorld(engine::Transform* transform, engine::GameObject* parent) {
    transform->SetParent(&parent->transform(), true);
}

void Pool::DestroySceneObject(engine::Object* obj) {
    if (auto* object = dynamic_cast<engine::GameObject*>(obj))
        engine::Destroy(object);
    else
        engine::Destroy(static_cast<engine::Component*>(obj)->gameObject());
}

bool Pool::TryCallOnPopulated(engine::Object* obj) {
    IPoolable* poolable = PoolableOf(obj);
    if (poolable) poolable->OnPopulated();
    return poolable != nullptr;
}

bool Pool::TryCallOnInstantiated(engine::Object* obj) {
    IPoolable* poolable = PoolableOf(obj);
    if (poolable) poolable->OnInstantiated();
    return poolable != nullptr;
}

bool Pool::TryCallOnDestroyed(engine::Object* obj) {
    IPoolable* poolable = PoolableOf(obj);
    if (poolable) poolable->OnDestroyed();
    return poolable != nullptr;
}

void Pool::LogInstantiateNull() {
    engine::Log::Error("Tried to instantiate null via pool");
}

void Pool::LogPopulateNull() {
    engine::Log::Error("Tried to populate pool with null object!");
}

void Pool::Destroy(engine::Object* obj, bool shouldCheckCallbacks) {
    if (!obj) {
        engine::Log::Error("Tried to destroy null via pool");
        return;
    }
    if (shouldCheckCallbacks) TryCallOnDestroyed(obj);
    // Looked up after the callback, which may itself change the maps. A copy already given back is
    // no longer recorded, so it cannot be stacked twice.
    auto handed = instantiatedObjects.find(obj);
    if (handed == instantiatedObjects.end()) return;
    auto stack = pools.find(handed->second);
    if (stack == pools.end()) {
        engine::Log::Error("Tried to destroy object but no pool was found! Are you sure object was pooled?");
        return;
    }
    stack->second.push_back({obj, engine::Ref<engine::Object>(obj)});
    spareNodes.push_back(instantiatedObjects.extract(handed));
}

void Pool::ClearPool(engine::Object* obj, bool destroyContents) {
    if (!obj) return;
    auto it = pools.find(obj);
    if (it == pools.end()) return;
    if (destroyContents)
        for (const Entry& entry : it->second)
            if (!entry.IsNull()) DestroySceneObject(entry.object);
    pools.erase(it);
}

void Pool::ClearAllPools(bool destroyContents) {
    std::vector<const engine::Object*> templates;
    // ClearPool erases from pools, so the keys are gathered before any is cleared.
    for (const auto& [key, stack] : pools)
        templates.push_back(key);
    for (const engine::Object* key : templates)
        ClearPool(const_cast<engine::Object*>(key), destroyContents);
}

// Gives the copies back to their stacks rather than destroying them. Destroy edits
// instantiatedObjects, hence the separate list, and the Refs skip copies that a callback has
// destroyed meanwhile.
void Pool::DestroyInstantiatedObjects() {
    std::vector<engine::Ref<engine::Object>> handed;
    for (const auto& [copy, original] : instantiatedObjects)
        handed.emplace_back(const_cast<engine::Object*>(copy));
    for (const auto& item : handed)
        if (item) Destroy(item.Get(), true);
}

// Includes entries whose object has since died, as they stay until popped or cleared.
int Pool::StoredCount(const engine::Object* obj) const {
    auto it = pools.find(obj);
    return it == pools.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace ObjectPool
