/*
 * Creates scene objects, attaches components to them and keeps the cached active state in step
 * with the hierarchy. A new object goes straight to its scene, which owns it, and each component
 * is registered with the World as it is attached. A change of an object's own flag first refreshes
 * the cached flags below it, and only then has the World activate, deactivate or queue the
 * subtree. Destroying is merely queued here.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string objectName, Scene* scene) : transform_(this), scene_(scene) {
    name = std::move(objectName);
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    Scene& scene = parent ? *parent->scene_ : World::Get().CreationTarget();
    GameObject* object = CreateIn(scene, std::move(name));
    if (parent) object->transform_.SetParent(&parent->transform_, false);
    return object;
}

GameObject* GameObject::CreateIn(Scene& scene, std::string name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), &scene));
    GameObject* raw = object.get();
    // The raw pointer taken above stays good: when the list grows, only the owning pointers move,
    // not the objects.
    scene.objects_.push_back(std::move(object));
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component, unsigned phases) {
    Component* raw = component.get();
    // Phases and owner are filled in before the World sees the component.
    raw->phases_ = phases;
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    World& world = World::Get();
    world.Register(raw);
    if (!world.InActivationBatch() && activeInHierarchy()) world.Activate(raw);
}

void GameObject::RefreshHierarchyActive() {
    const Transform* parent = transform_.parent();
    const bool active = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    // The children's flags build on this one, so if it stands, theirs do too. Switching on an
    // object under an inactive parent ends here.
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    ++Context::Current().changes().componentStates;
    for (Transform* child : transform_.Children())
        child->gameObject()->RefreshHierarchyActive();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the refresh overwrites the cached flag.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    RefreshHierarchyActive();
    OnHierarchyActiveChanged(wasActive);
}

void GameObject::OnHierarchyActiveChanged(bool wasActive) {
    World& world = World::Get();
    const bool isActive = activeInHierarchy();
    if (world.InActivationBatch()) {
        // Awake components woken here before may still be owed their Start.
        if (isActive && !wasActive) world.QueueStartHierarchy(this);
        return;
    }
    if (isActive == wasActive) return;
    if (isActive)
        world.ActivateHierarchy(this);
    else
        world.DeactivateHierarchy(this);
}

void Destroy(GameObject* object) {
    if (!object) return;
    World::Get().QueueDestroy(object);
    ++Context::Current().changes().componentStates;
}

void Destroy(Component* component) {
    if (!component) return;
    World::Get().QueueDestroy(component);
    ++Context::Current().changes().componentStates;
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = &object->transform();
    if (root->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: keeping its root alive instead.");
        while (root->parent())
            root = root->parent();
    }
    World::Get().MoveToPersistent(root->gameObject());
}

}  // namespace engine
