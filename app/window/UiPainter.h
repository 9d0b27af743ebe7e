#pragma once

#include <string>
#include <vector>

#include "engine/render/ScreenPainter.h"
#include "engine/ui/LabelDeclutter.h"
#include "engine/ui/Rect.h"

namespace engine {
class GameObject;
class Button;
class Canvas;
class Graphic;
class Text;
}  // namespace engine

// Draws the interface: world-space canvases first (far before near), as
// labels facing the screen at their projected place and size, then the
// screen-space canvases in sorting order; graphics in hierarchy order (later
// siblings over earlier ones), images as tinted panels, meshes lit in their
// boxes and text labels.
// World labels off the screen or behind the camera are not drawn; their text
// is rendered at a few fixed sizes up to a cap and stretched to the size it
// shows at.
class UiPainter {
  public:
    struct WorldLabels {
        int pixels = 96;                        // the largest size their letters are rendered at
        engine::LabelDeclutter::Settings pack;  // canvases that keep apart from each other
    };
    UiPainter(engine::ScreenPainter& painter, WorldLabels world);
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    void Paint(int width, int height);

    // Where the last frame put each graphic of the screen canvases, in screen pixels: what a layout
    // check reads. A box's parent is the nearest drawn graphic above it; its layer, the screen or
    // popup it belongs to.
    struct LayoutBox {
        int parent = -1, layer = 0;
        std::string kind;  // image, icon, backdrop, mesh, text
        bool opaque = false, button = false;
        engine::Rect box, drawn;  // its rectangle; for a label, where the letters went
        std::string name, text;
    };
    const std::vector<LayoutBox>& Layout() const { return layout_; }
    // One line per box, and one per name over a racer that shows.
    std::string LayoutText() const;

  private:
    // Where a canvas lands on the screen: pixels = origin + canvas units x scale.
    struct Placement {
        float x = 0.0f, y = 0.0f, scale = 1.0f;
        bool world = false;
        float alpha = 1.0f;  // over the graphics' own
    };
    bool PlaceWorldCanvas(const engine::Canvas& canvas, Placement& placement, float& depth) const;
    // Where a label's letters go inside its box, and the pixel size to render them at; false when it
    // draws nothing.
    bool PlaceText(const engine::Text& text, const engine::Rect& box, const Placement& placement, int& pixels,
                   engine::Rect& drawn);
    // Fades the labels of canvases that keep apart; their opacity lands in the placements.
    void Declutter(std::vector<std::pair<float, std::pair<const engine::Canvas*, Placement>>>& world);
    void PaintCanvas(const engine::Canvas& canvas);
    void PaintObject(const engine::GameObject* object, const Placement& placement, int parent, int layer,
                     bool effect = false);
    bool PaintGraphic(const engine::Graphic& graphic, const Placement& placement, LayoutBox& box);
    // Around the button the keys are on, under it: a bright band inside a dark one reads on any colour.
    void PaintFocusRing(float x, float y, float w, float h, float radius, float scale);
    engine::ScreenPainter& painter_;
    const engine::Button* focused_ = nullptr;
    WorldLabels worldLabels_;
    engine::LabelDeclutter declutter_;
    std::vector<engine::LabelDeclutter::Label> tags_;
    double lastPainted_ = 0.0;  // game time, unscaled
    int width_ = 0, height_ = 0;
    int nextLayer_ = 0;
    std::vector<LayoutBox> layout_;
    std::vector<int> sharedLayers_;  // a canvas's elements outside its screens
};
