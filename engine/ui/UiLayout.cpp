#include "engine/ui/UiLayout.h"

#include "engine/storage/DataReader.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// A box whose far corner lies before its near one on an axis has no room: nothing in it can be seen
// or pressed.
void CheckAnchors(const UiLayout& layout, const DataReader& reader) {
    if (layout.anchorMax.x >= layout.anchorMin.x && layout.anchorMax.y >= layout.anchorMin.y) return;
    // An override names the key it changed.
    if (reader.Has("anchorMax")) reader.Fail("anchorMax", "must be at least anchorMin on each axis");
    reader.Fail("anchorMin", "must be at most anchorMax on each axis");
}

// The keys an override names, over the upright layout.
std::shared_ptr<const UiLayout> Override(const UiLayout& upright, const DataReader& turned) {
    auto layout = std::make_shared<UiLayout>(upright);
    if (turned.Has("anchorMin")) layout->anchorMin = turned.Vector2Value("anchorMin", 0.0f, 1.0f);
    if (turned.Has("anchorMax")) layout->anchorMax = turned.Vector2Value("anchorMax", 0.0f, 1.0f);
    if (turned.Has("pivot")) layout->pivot = turned.Vector2Value("pivot", 0.0f, 1.0f);
    if (turned.Has("position")) layout->position = turned.Vector2Value("position");
    if (turned.Has("size")) layout->size = turned.Vector2Value("size");
    CheckAnchors(*layout, turned);
    return layout;
}

}  // namespace

UiLayout UiLayout::Read(const DataReader& reader) {
    UiLayout layout;
    // Anchors and pivots are fractions of the parent: past them a box leaves its parent, and a
    // button there can never be pressed.
    layout.anchorMin = reader.Vector2Value("anchorMin", 0.0f, 1.0f);
    layout.anchorMax = reader.Vector2Value("anchorMax", 0.0f, 1.0f);
    if (reader.Has("pivot")) layout.pivot = reader.Vector2Value("pivot", 0.0f, 1.0f);
    layout.position = reader.Vector2Value("position");
    layout.size = reader.Vector2Value("size");
    CheckAnchors(layout, reader);
    const UiLayout upright = layout;
    if (reader.Has("landscape")) {
        const DataReader turned = reader.Object("landscape");
        layout.landscape = Override(upright, turned);
        if (turned.Has("compact"))
            layout.landscapeCompact = Override(*layout.landscape, turned.Object("compact"));
    }
    if (reader.Has("compact")) layout.compact = Override(upright, reader.Object("compact"));
    return layout;
}

UiLayout UiLayout::At(Vector2 anchor, Vector2 position, Vector2 size) {
    UiLayout layout;
    // Equal anchors span nothing, so size is the element's whole size.
    layout.anchorMin = layout.anchorMax = anchor;
    layout.position = position;
    layout.size = size;
    return layout;
}

UiLayout UiLayout::Full() {
    UiLayout layout;
    layout.anchorMin = Vector2(0.0f, 0.0f);
    layout.anchorMax = Vector2(1.0f, 1.0f);
    // Size counts beyond the anchors' span; the default 100 would make the element 100 units
    // larger than its parent.
    layout.size = Vector2(0.0f, 0.0f);
    return layout;
}

void UiLayout::ApplyTo(RectTransform& rect) const {
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
}

}  // namespace engine
