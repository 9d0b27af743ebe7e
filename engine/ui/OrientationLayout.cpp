/*
 * Keeps an object's rectangle on the layout that suits the window: upright or wide, each with an
 * optional compact form. Follow and Lay store the layouts on the component, Current picks a shape
 * from the window and the canvas, and Apply writes it to the RectTransform. LateUpdate repeats the
 * choice each frame.
 */
#include "engine/ui/OrientationLayout.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool Wide() {
    // A square window counts as upright.
    return Screen::width() > Screen::height();
}

}  // namespace

void OrientationLayout::Follow(GameObject* object, const DataReader& entry) {
    Follow(object, UiLayout::Read(entry));
}

void OrientationLayout::Follow(GameObject* object, const UiLayout& read) {
    if (!read.HasShapes()) return;
    auto* layout = object->GetComponent<OrientationLayout>();
    if (!layout) layout = object->AddComponent<OrientationLayout>();
    // The plain layout without its variants; it also stands in for a missing landscape one.
    UiLayout upright = read;
    upright.landscape.reset();
    upright.compact.reset();
    upright.landscapeCompact.reset();
    layout->portrait = upright;
    layout->landscape = read.landscape ? *read.landscape : upright;
    layout->compact.reset();
    if (read.compact) layout->compact = *read.compact;
    layout->landscapeCompact.reset();
    if (read.landscapeCompact) layout->landscapeCompact = *read.landscapeCompact;
    layout->Apply();
}

void OrientationLayout::Lay(GameObject* object, const UiLayout& layout) {
    if (auto* rect = object->GetComponent<RectTransform>()) layout.ApplyTo(*rect);
    if (layout.HasShapes()) {
        Follow(object, layout);
    } else if (auto* shapes = object->GetComponent<OrientationLayout>()) {
        // The component stays, so its old shapes are overwritten; otherwise the next change of
        // shape would bring them back.
        shapes->portrait = shapes->landscape = layout;
        shapes->compact.reset();
        shapes->landscapeCompact.reset();
    }
}

OrientationLayout::Shape OrientationLayout::Current() const {
    const bool wide = Wide();
    // A compact shape is returned only when its layout exists, which the dereferences in Apply
    // rely on.
    const bool hasCompact = wide ? landscapeCompact.has_value() : compact.has_value();
    const Canvas* canvas = hasCompact ? Canvas::Of(gameObject()) : nullptr;
    if (canvas && canvas->IsCompact()) return wide ? Shape::LandscapeCompact : Shape::Compact;
    return wide ? Shape::Landscape : Shape::Portrait;
}

void OrientationLayout::OnEnable() {
    Apply();
}

void OrientationLayout::Apply() {
    Apply(Current());
}

void OrientationLayout::LateUpdate() {
    const Shape shape = Current();
    // Writes only on a change, so adjustments made to the rectangle in between survive.
    if (applied_ != static_cast<int>(shape)) Apply(shape);
}

void OrientationLayout::Apply(Shape shape) {
    auto* rect = GetComponent<RectTransform>();
    // applied_ is left as it was, so LateUpdate tries again while it differs from the current
    // shape.
    if (!rect) return;
    const UiLayout& layout = shape == Shape::Landscape          ? landscape
                             : shape == Shape::Compact          ? *compact
                             : shape == Shape::LandscapeCompact ? *landscapeCompact
                                                                : portrait;
    layout.ApplyTo(*rect);
    applied_ = static_cast<int>(shape);
}

}  // namespace engine
