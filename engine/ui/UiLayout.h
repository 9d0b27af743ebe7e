#pragma once

#include <memory>

#include "engine/math/Vector2.h"

namespace engine {

class DataReader;
class RectTransform;

// A RectTransform's editor values, as scene layouts in data/ write them:
// "anchorMin", "anchorMax", "pivot" (optional, default centre), "position"
// and "size", each a pair of numbers; optionally "landscape" and "compact"
// entries that override some of them for a window on its side and for a
// canvas made small by a large interface size (OrientationLayout); a
// "compact" inside "landscape" overrides the landscape one on such a canvas.
struct UiLayout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100.0f, 100.0f};
    std::shared_ptr<const UiLayout> landscape;
    std::shared_ptr<const UiLayout> compact;
    std::shared_ptr<const UiLayout> landscapeCompact;

    static UiLayout Read(const DataReader& reader);
    // Anchored at one point of the parent.
    static UiLayout At(Vector2 anchor, Vector2 position, Vector2 size);
    // Filling the parent.
    static UiLayout Full();
    // The upright layout; the builders give an element with overrides an OrientationLayout for them.
    void ApplyTo(RectTransform& rect) const;
    bool HasShapes() const { return landscape || compact || landscapeCompact; }
};

}  // namespace engine
