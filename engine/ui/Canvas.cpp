/*
 * Works out how many screen pixels one canvas unit covers and converts sizes and points with it.
 * FitScale compares the screen with the reference resolution, ScaleFactor adds the capped
 * interface scale, and Size, IsCompact and the conversions build on that. World space canvases
 * skip the fitting and use a factor of 1.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Canvas::ReadSettings(const DataReader& settings) {
    // A canvas scales from its reference size: none at all would lay nothing out.
    referenceResolution = settings.Vector2Value("referenceResolution", 1.0f, 100000.0f);
    expandToFit = settings.Has("expandToFit") && settings.Bool("expandToFit");
    if (!expandToFit) matchWidthOrHeight = settings.Float("matchWidthOrHeight", 0.0f, 1.0f);
    if (settings.Has("interfaceScaleLimit"))
        interfaceScaleLimit = settings.Float("interfaceScaleLimit", 1.0f, 1.5f);
    // FitScale takes a negative value as not set, so a 0 given here still counts and matches the
    // width.
    if (settings.Has("matchWidthOrHeightLandscape"))
        matchWidthOrHeightLandscape = settings.Float("matchWidthOrHeightLandscape", 0.0f, 1.0f);
}

void Canvas::SetInterfaceScale(float scale) {
    S().interfaceScale = std::clamp(scale, 1.0f, 1.5f);
}

float Canvas::ScaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1.0f;
    // With a fit of 2, an interface scale of 1.4 and a limit of 1.2 the factor is 2.4.
    return FitScale() * std::min(S().interfaceScale, interfaceScaleLimit);
}

float Canvas::FitScale() const {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    // Keeps zero sizes out of the divisions and logarithms below, and out of Size, which divides
    // by the result.
    if (width <= 0.0f || height <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f)
        return 1.0f;
    const bool landscape = width > height;
    if (expandToFit && !(landscape && matchWidthOrHeightLandscape >= 0.0f)) {
        // The reference turns with the screen: 1080 x 1920 on a 2400 x 1080 screen gives ratios
        // 1.25 and 1, and the smaller keeps the whole reference visible.
        const float across = landscape ? referenceResolution.y : referenceResolution.x;
        const float along = landscape ? referenceResolution.x : referenceResolution.y;
        return std::min(width / across, height / along);
    }
    const float logWidth = std::log2(width / referenceResolution.x);
    const float logHeight = std::log2(height / referenceResolution.y);
    const float match =
        landscape && matchWidthOrHeightLandscape >= 0.0f ? matchWidthOrHeightLandscape : matchWidthOrHeight;
    // Blending logarithms makes doubling and halving cancel out: ratios 2 and 0.5 at match 0.5
    // give 1, where a plain average would give 1.25.
    return std::exp2(Mathf::Lerp(logWidth, logHeight, match));
}

bool Canvas::IsCompact() const {
    if (renderMode == RenderMode::WorldSpace) return false;
    const bool wide = Screen::width() > Screen::height();
    const Vector2 reference =
        wide ? Vector2(referenceResolution.y, referenceResolution.x) : referenceResolution;
    // Size already includes the interface scale, so enlarging the interface can make a canvas
    // compact. For a 1080 x 1920 reference the upright limits are 1004.4 and 1728 units.
    const Vector2 size = Size();
    // A window on its side has little height to spare: a few hundredths less already crowd its columns.
    return size.x < 0.93f * reference.x || size.y < (wide ? 0.97f : 0.9f) * reference.y;
}

Vector2 Canvas::Size() const {
    if (renderMode == RenderMode::WorldSpace) {
        const auto* rect = GetComponent<RectTransform>();
        return rect ? rect->sizeDelta : Vector2::zero;
    }
    const float k = ScaleFactor();
    return Vector2(static_cast<float>(Screen::width()) / k, static_cast<float>(Screen::height()) / k);
}

Vector2 Canvas::ScreenToCanvas(Vector2 screenPixels) const {
    return screenPixels / ScaleFactor();
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const {
    return canvasPoint * ScaleFactor();
}

Canvas* Canvas::Of(const GameObject* object) {
    // The search starts at the object itself, so the nearest canvas wins over an outer one.
    for (const Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (auto* canvas = t->gameObject()->GetComponent<Canvas>()) return canvas;
    return nullptr;
}

}  // namespace engine
