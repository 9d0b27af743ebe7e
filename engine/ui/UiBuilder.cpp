/*
 * Builds interface elements by stacking components on new objects. Under a parent, everything but
 * a world canvas starts in CreateRect, which places the rectangle; images and texts add their
 * graphic to it, and buttons and sliders are made of those.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

Canvas* UiBuilder::CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<RectTransform>();
    auto* canvas = object->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    // Only root objects are searched. The event system made below has no parent, so the next
    // canvas made in the scene finds it and adds no second one.
    bool hasEventSystem = false;
    for (const GameObject* root : object->scene()->GetRootGameObjects())
        if (root->GetComponent<EventSystem>()) hasEventSystem = true;
    if (!hasEventSystem) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    return canvas;
}

Canvas* UiBuilder::CreateWorldCanvas(const std::string& name, GameObject* parent, Vector2 size) {
    GameObject* object = GameObject::Create(name, parent);
    // The default anchors coincide at one point, so sizeDelta is the canvas's whole size.
    object->AddComponent<RectTransform>()->sizeDelta = size;
    auto* canvas = object->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    return canvas;
}

RectTransform* UiBuilder::CreateRect(const std::string& name, GameObject* parent, const UiLayout& layout) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    // The upright values go in first; Follow then sees to the landscape and compact shapes, if the
    // layout has them.
    layout.ApplyTo(*rect);
    OrientationLayout::Follow(object, layout);
    return rect;
}

Image* UiBuilder::CreateImage(const std::string& name, GameObject* parent, const UiLayout& layout,
                              const Color& color, const std::string& sprite) {
    auto* image = CreateRect(name, parent, layout)->gameObject()->AddComponent<Image>();
    image->color = color;
    image->sprite = sprite;
    return image;
}

Text* UiBuilder::CreateText(const std::string& name, GameObject* parent, const UiLayout& layout,
                            const std::string& text, int fontSize) {
    auto* label = CreateRect(name, parent, layout)->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    return label;
}

Button* UiBuilder::CreateButton(const std::string& name, GameObject* parent, const UiLayout& layout,
                                const std::string& caption) {
    Image* image = CreateImage(name, parent, layout);
    auto* button = image->gameObject()->AddComponent<Button>();
    // An empty caption makes no child at all, so code that looks for "Label" must expect none.
    if (!caption.empty()) {
        // A long caption is set smaller rather than run to the button's rounded ends.
        UiLayout inside = UiLayout::Full();
        // With the anchors spread over the whole button, size is what is added to its width: a
        // button 200 wide leaves the label 172, 14 free at each side.
        inside.size = Vector2(-28.0f, 0.0f);
        Text* label = CreateText("Label", image->gameObject(), inside, caption);
        label->color = Color::black;
    }
    return button;
}

Slider* UiBuilder::CreateSlider(const std::string& name, GameObject* parent, const UiLayout& layout) {
    Image* background = CreateImage(name, parent, layout, Color::gray);
    // Neither image catches the pointer, as the bar takes no input and would otherwise block what
    // lies behind it.
    background->raycastTarget = false;
    // The fill is a child stretched over the background, so its right anchor is a fraction of the
    // bar's width.
    Image* fill = CreateImage("Fill", background->gameObject(), UiLayout::Full(), Color::green);
    fill->raycastTarget = false;
    auto* slider = background->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    return slider;
}

}  // namespace engine
