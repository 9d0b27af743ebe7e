#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;

// Lays out interface objects the way the editor would: each call makes one
// element with its RectTransform under a parent. For scene builders and
// prefab functions (which open the activation batch themselves).
class UiBuilder {
  public:
    // A screen-space canvas at the portrait phone reference resolution, with
    // an event system beside it when the scene has none.
    static Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0);
    static Canvas* CreateWorldCanvas(const std::string& name, GameObject* parent, Vector2 size);
    static RectTransform* CreateRect(const std::string& name, GameObject* parent, const UiLayout& layout);
    static Image* CreateImage(const std::string& name, GameObject* parent, const UiLayout& layout,
                              const Color& color = Color::white, const std::string& sprite = "");
    static Text* CreateText(const std::string& name, GameObject* parent, const UiLayout& layout,
                            const std::string& text, int fontSize = 48);
    // An image that is a button, with a caption child named "Label".
    static Button* CreateButton(const std::string& name, GameObject* parent, const UiLayout& layout,
                                const std::string& caption);
    // A bar: a background image and a "Fill" image that follows the value.
    static Slider* CreateSlider(const std::string& name, GameObject* parent, const UiLayout& layout);
};

}  // namespace engine
