/*
 * Constructs and destroys scenes and lists their parentless objects.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

// Defined here, where GameObject is complete, as destroying the unique_ptrs requires.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_)
        if (!object->transform().parent() && !object->IsDestroyPending()) roots.push_back(object.get());
    return roots;
}

}  // namespace engine
