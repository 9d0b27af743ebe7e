#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// What makes an object copyable: the builder that created the template,
// which builds an identical copy on request. Objects here are built in code,
// so a copy is the same builder run again rather than a field-by-field clone.
class Prefab : public Component {
  public:
    using Builder = std::function<GameObject*(GameObject* parent)>;
    Builder builder;
};

// A template object: built once by the builder, kept inactive so that its
// components never run, and marked with the builder for copies.
GameObject* CreatePrefab(const std::string& name, Prefab::Builder builder, GameObject* parent = nullptr);

// A copy of the template (active, awake), optionally under a parent; null for
// an object without a Prefab. The parent's world pose applies to the copy.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);

// The copy's matching component: the first of the same type.
template <class T>
T* Instantiate(const T* original, GameObject* parent = nullptr) {
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

}  // namespace engine
