#pragma once

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/math/Vector2.h"

namespace engine {

class DataReader;
class GameObject;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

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
    float matchWidthOrHeight = 0.5f;
    // Used instead while the screen is wider than tall, when set (0 ... 1): a portrait layout
    // matched by height keeps its proportions in landscape. It goes before expandToFit there.
    float matchWidthOrHeightLandscape = -1.0f;
    // Instead of the blend: the largest scale at which the whole reference area fits, the reference
    // turned on its side in a landscape window. Panels keep their size on every shape; the spare length
    // of a tall phone or a wide window goes to what lies between them.
    bool expandToFit = false;
    // A world-space sign the player reads (a park counter): the screens must leave it in view, so a
    // layout check weighs it against them. Labels that travel with racers may pass behind a screen.
    bool keepClearOfScreens = false;
    // A world-space label among others of its kind (names over racers): where such labels would cover
    // each other on the screen, the nearest show and the rest fade.
    bool keepApart = false;
    // The largest interface scale this canvas's layouts hold at; it is drawn no bigger.
    float interfaceScaleLimit = 1.5f;

    // A scene layout's "canvas" settings: "referenceResolution"; "expandToFit" or "matchWidthOrHeight";
    // optionally "matchWidthOrHeightLandscape" and "interfaceScaleLimit".
    void ReadSettings(const DataReader& settings);

    // Screen pixels per canvas unit (1 for world space), the player's interface scale included.
    float ScaleFactor() const;
    // The canvas's extent in its own units.
    Vector2 Size() const;
    Vector2 ScreenToCanvas(Vector2 screenPixels) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;

    // The nearest canvas at or above the object.
    static Canvas* Of(const GameObject* object);

    // How much bigger than designed the player wants the interface (1 ... 1.5): every screen-space canvas
    // is drawn that much bigger, on a canvas that much smaller, so its layout must hold on the smaller one.
    static float InterfaceScale() { return S().interfaceScale; }
    // Smaller than its reference area (turned, on a window on its side) by more than a tenth, or in height
    // on its side by more than three hundredths: a large interface size on a phone, a tablet or a landscape
    // window. Layouts with a compact form take it.
    bool IsCompact() const;
    static void SetInterfaceScale(float scale);

  private:
    float FitScale() const;
    struct State {
        float interfaceScale = 1.0f;
    };
    static State& S() { return engine::Current<State>(); }
};

}  // namespace engine
