#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class DataReader;
class GameObject;

// Lays its RectTransform out one way while the window is taller than wide and
// another while it is wider: a panel along the bottom of a phone can stand at
// the side of a landscape window. Applied when enabled and whenever the
// window turns, before the frame's layout.
class OrientationLayout final : public Component {
  public:
    UiLayout portrait;
    UiLayout landscape;

    // A layout entry of a data file with an optional "landscape" entry beside its keys, which overrides
    // those it names: the object gets this component only when the entry has one.
    static void Follow(GameObject* object, const DataReader& entry);

    void OnEnable() override;
    void LateUpdate() override;
    // Lays the rectangle out for the window as it is now, after the layouts were changed.
    void Apply();

  private:
    void Apply(bool wide);
    int applied_ = -1;  // 0 portrait, 1 landscape
};

}  // namespace engine
