/*
 * Combines the group settings that apply to an object by walking from it up to the root, with a
 * callback per group that can end the walk.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {

template <class Fn>
void ForEachGroup(const GameObject* object, Fn&& fn) {
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        const auto* group = t->gameObject()->GetComponent<CanvasGroup>();
        // A disabled group is passed over entirely, so its ignoreParentGroups does not stop the
        // walk either.
        if (!group || !group->enabled()) continue;
        if (!fn(*group) || group->ignoreParentGroups) return;
    }
}

}  // namespace

float CanvasGroup::AlphaAt(const GameObject* object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
    bool result = true;
    // The assignment is also the return value, so the first group that is not interactable ends
    // the walk with false.
    ForEachGroup(object, [&](const CanvasGroup& g) { return result = g.interactable; });
    return result;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return result = g.blocksRaycasts; });
    return result;
}

}  // namespace engine
