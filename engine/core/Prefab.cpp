/*
 * Makes templates and copies by running a builder inside an activation batch. Each result carries
 * the builder in its own Prefab component, so a copy can be instantiated again.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject* CreatePrefab(const std::string& name, Prefab::Builder builder, GameObject* parent) {
    ActivationBatch batch;
    GameObject* holder = GameObject::Create(name + " (template)", parent);
    // Switched off before the builder runs, so the template is built under an inactive parent. The
    // builder must return an object, not null.
    holder->SetActive(false);
    GameObject* built = builder(holder);
    built->AddComponent<Prefab>()->builder = std::move(builder);
    return built;
}

GameObject* Instantiate(const GameObject* original, GameObject* parent) {
    if (!original) return nullptr;
    const Prefab* prefab = original->GetComponent<Prefab>();
    if (!prefab || !prefab->builder) {
        Log::Error("Instantiate: " + original->name + " has no prefab builder");
        return nullptr;
    }
    ActivationBatch batch;
    GameObject* copy = prefab->builder(parent);
    copy->AddComponent<Prefab>()->builder = prefab->builder;
    return copy;
}

}  // namespace engine
