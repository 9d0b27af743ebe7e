#pragma once

#include <optional>
#include "engine/core/Component.h"

#include "engine/ui/UiLayout.h"

namespace engine {

class DataReader;
class GameObject;

// Lays its RectTransform out one way while the window is taller than wide and
// another while it is wider: a panel along the bottom of a phone can stand at
// the side of a landscape window. An upright canvas made small by a large
// interface size (Canvas::IsCompact) may have a third, compact layout, where
// a row of three buttons becomes two rows, and a landscape canvas so made
// small a fourth. Applied when enabled and whenever the shape changes, before
// the frame's layout.
class OrientationLayout final : public Component {
  public:
    UiLayout portrait;
    UiLayout landscape;
    std::optional<UiLayout> compact;
    std::optional<UiLayout> landscapeCompact;

    // A layout entry of a data file with optional "landscape" and "compact" entries beside its keys, which
    // override those they name: the object gets this component only when the entry has one.
    static void Follow(GameObject* object, const DataReader& entry);
    // The same for a layout read before (UiBuilder gives every element it makes its shapes this way).
    static void Follow(GameObject* object, const UiLayout& layout);
    // Lays an element out anew: the layout and its shapes replace whatever it had.
    static void Lay(GameObject* object, const UiLayout& layout);

    void OnEnable() override;
    void LateUpdate() override;
    // Lays the rectangle out for the window as it is now, after the layouts were changed.
    void Apply();

  private:
    enum class Shape { Portrait, Landscape, Compact, LandscapeCompact };
    Shape Current() const;
    void Apply(Shape shape);
    int applied_ = -1;
};

}  // namespace engine
