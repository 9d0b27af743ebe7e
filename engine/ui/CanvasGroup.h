#pragma once

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Opacity and input switches for an element and everything under it. Groups
// multiply their alpha down the hierarchy; any group that is not
// interactable disables the controls under it; a group that does not block
// raycasts lets the pointer pass through its elements to what lies beneath.
// ignoreParentGroups stops the walk upwards at this group. Final, so the walk
// (every hit test and every drawn element takes it) finds groups by their type record.
class CanvasGroup final : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of the enabled groups at and above an object.
    static float AlphaAt(const GameObject* object);
    static bool InteractableAt(const GameObject* object);
    static bool BlocksRaycastsAt(const GameObject* object);
};

}  // namespace engine
