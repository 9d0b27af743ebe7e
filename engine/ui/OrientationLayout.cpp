#include "engine/ui/OrientationLayout.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/storage/DataReader.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool Wide() {
    return Screen::width() > Screen::height();
}

}  // namespace

void OrientationLayout::Follow(GameObject* object, const DataReader& entry) {
    if (!entry.Has("landscape")) return;
    const DataReader turned = entry.Object("landscape");
    UiLayout wide = UiLayout::Read(entry);
    if (turned.Has("anchorMin")) wide.anchorMin = turned.Vector2Value("anchorMin", 0.0f, 1.0f);
    if (turned.Has("anchorMax")) wide.anchorMax = turned.Vector2Value("anchorMax", 0.0f, 1.0f);
    if (turned.Has("pivot")) wide.pivot = turned.Vector2Value("pivot", 0.0f, 1.0f);
    if (turned.Has("position")) wide.position = turned.Vector2Value("position");
    if (turned.Has("size")) wide.size = turned.Vector2Value("size");
    auto* layout = object->AddComponent<OrientationLayout>();
    layout->portrait = UiLayout::Read(entry);
    layout->landscape = wide;
    layout->Apply(Wide());
}

void OrientationLayout::OnEnable() {
    Apply(Wide());
}

void OrientationLayout::Apply() {
    Apply(Wide());
}

void OrientationLayout::LateUpdate() {
    const bool wide = Wide();
    if (applied_ != static_cast<int>(wide)) Apply(wide);
}

void OrientationLayout::Apply(bool wide) {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    (wide ? landscape : portrait).ApplyTo(*rect);
    applied_ = static_cast<int>(wide);
}

}  // namespace engine
