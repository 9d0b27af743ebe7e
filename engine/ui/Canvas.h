#pragma once

#include "engine/core/Component.h"
#include "engine/core/EnumTable.h"
#include "engine/math/Vector2.h"

namespace engine {

class DataReader;
class GameObject;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// How a screen-space canvas meets a window of another shape than its reference: by blending
// the width and height fits, or by expanding so that the whole reference area is always on
// the screen (the scale of the tighter side), leaving the spare room on the other one.
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
inline constexpr EnumTable kScreenMatchModeNames(std::array<std::pair<std::string_view, ScreenMatchMode>, 2>{{
    {"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
    {"Expand", ScreenMatchMode::Expand},
}});

// The root of an interface. A screen-space canvas is laid out at a reference
// resolution and scaled to the window, blending between fitting the width
// and the height (matchWidthOrHeight 0 = width, 1 = height) on a logarithmic
// scale, so a phone and a tablet both see the whole layout. A world-space
// canvas sits in the scene at its transform, sized by its RectTransform in
// world units (labels over racers); it takes no pointer input.
class Canvas final : public Component {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;  // higher canvases are drawn and hit over lower ones
    Vector2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;
    // Used instead while the screen is wider than tall, when set (0 ... 1): a portrait layout
    // matched by height keeps its proportions in landscape.
    float matchWidthOrHeightLandscape = -1.0f;
    // A world-space sign the player reads (a park counter): the screens must leave it in view, so a
    // layout check weighs it against them. Labels that travel with racers may pass behind a screen.
    bool keepClearOfScreens = false;

    // A scene layout's "canvas" settings: "referenceResolution", "screenMatchMode" (optional),
    // and for matching "matchWidthOrHeight" and, optionally, "matchWidthOrHeightLandscape".
    void ReadSettings(const DataReader& settings);

    // Screen pixels per canvas unit (1 for world space).
    float ScaleFactor() const;
    // The canvas's extent in its own units.
    Vector2 Size() const;
    Vector2 ScreenToCanvas(Vector2 screenPixels) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;

    // The nearest canvas at or above the object.
    static Canvas* Of(const GameObject* object);
};

}  // namespace engine
