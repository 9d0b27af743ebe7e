#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// A clickable control. Click listeners run when it is clicked while
// interactable and active.
class Button : public Component {
public:
    bool interactable = true;
    Event<> onClick;

    // What a completed press and release on the button does.
    void Click() {
        if (interactable && isActiveAndEnabled()) onClick.Raise();
    }
};

}  // namespace engine
