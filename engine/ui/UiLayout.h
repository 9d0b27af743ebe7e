#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class DataReader;
class RectTransform;

// A RectTransform's editor values, as scene layouts in data/ write them:
// "anchorMin", "anchorMax", "pivot" (optional, default centre), "position"
// and "size", each a pair of numbers.
struct UiLayout {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100.0f, 100.0f};

    static UiLayout Read(const DataReader& reader);
    // Anchored at one point of the parent.
    static UiLayout At(Vector2 anchor, Vector2 position, Vector2 size);
    // Filling the parent.
    static UiLayout Full();
    void ApplyTo(RectTransform& rect) const;
};

}  // namespace engine
