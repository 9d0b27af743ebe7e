/*
 * Draws the game's canvases for one frame and records where things landed. Paint places the
 * world-space canvases through PlaceWorldCanvas, lets Declutter decide how strongly their labels
 * show, and draws them farthest first; the screen canvases follow by sorting order. PaintObject
 * walks an object tree and PaintGraphic draws one graphic and describes it in a LayoutBox. The
 * boxes gather in layout_, which LayoutText prints, so that text describes the last Paint. The
 * helpers read width_, height_ and focused_, so Paint sets these before it draws.
 */
#include "app/window/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "app/window/IconAtlas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/screens/UIParticleSystem.h"

UiPainter::UiPainter(engine::ScreenPainter& painter, WorldLabels world)
    : painter_(painter), worldLabels_(world), declutter_(world.pack) {}

namespace {

// The first label shown under an object, depth first.
const engine::Text* FirstText(const engine::GameObject* object) {
    // An inactive object hides its whole subtree, so the search does not go below it.
    if (!object->activeSelf()) return nullptr;
    if (const auto* text = object->GetComponent<engine::Text>();
        text && text->enabled() && !text->text.empty())
        return text;
    for (const engine::Transform* child : object->transform().Children())
        if (const engine::Text* found = FirstText(child->gameObject())) return found;
    return nullptr;
}

// A label's lines line up the way its box places the label.
engine::FontAtlas::LineAlign LinesOf(const engine::Text& text) {
    // Alignments are numbered row by row from the top left, so the remainder is the column and the
    // quotient the row: 5 is row 1, column 2, the middle right. PlaceText splits them the same
    // way.
    const int column = static_cast<int>(text.alignment) % 3;
    return column == 0   ? engine::FontAtlas::LineAlign::Left
           : column == 1 ? engine::FontAtlas::LineAlign::Centre
                         : engine::FontAtlas::LineAlign::Right;
}

engine::Rect PlacedRect(const engine::RectTransform& rect, float x, float y, float scale) {
    const engine::Rect c = rect.CanvasRect();
    // Scales canvas units to pixels, then shifts: x = 100 at scale 0.5 with the canvas at 20 lands
    // at 70.
    return engine::Rect(x + c.x * scale, y + c.y * scale, c.width * scale, c.height * scale);
}

}  // namespace

// Works out the size to render a label at and the rectangle it fills, without drawing it.
// Declutter and PaintGraphic both use it, so labels are kept apart by the same rectangles they are
// drawn in. False means there is nothing to show, and drawn is then not set.
bool UiPainter::PlaceText(const engine::Text& text, const engine::Rect& r, const Placement& placement,
                          int& pixels, engine::Rect& drawn) {
    if (text.text.empty()) return false;
    engine::Vector2 size;
    if (placement.world) {
        // Rendered at a few steps up to a cap and stretched: a label that nears the camera would
        // otherwise be rendered afresh at every size it passes, each bigger than the last.
        const float wanted = static_cast<float>(text.fontSize) * placement.scale;
        pixels = engine::ScreenPainter::RenderedSize(wanted, worldLabels_.pixels);
        // Measured at the rendered size, then stretched to the wanted one: rendered at 40 for a
        // wanted 50, the label grows by 1.25.
        size = painter_.TextSize(text.text, pixels, LinesOf(text)) * (wanted / static_cast<float>(pixels));
        if (size.x <= 0.0f || size.y <= 0.0f) return false;
        if (size.x > r.width || size.y > r.height)
            size = size * std::min(r.width / size.x, r.height / size.y);
    } else {
        // Rounds to the nearest pixel size and never goes below 6.
        pixels = std::max(6, static_cast<int>(static_cast<float>(text.fontSize) * placement.scale + 0.5f));
        size = painter_.TextSize(text.text, pixels, LinesOf(text));
        if (size.x <= 0.0f) return false;
        if (size.x > r.width || size.y > r.height) {
            // A label that does not fit is set in a smaller size rather than squeezed or spilled.
            const float fit = std::min(r.width / size.x, r.height / size.y);
            // Cutting the fraction off keeps the new size at or under the fit, but the floor of 6
            // can still leave the label too wide; the width check below deals with that.
            pixels = std::max(6, static_cast<int>(static_cast<float>(pixels) * fit));
            size = painter_.TextSize(text.text, pixels, LinesOf(text));
        }
    }
    float w = size.x, h = size.y;
    if (w > r.width) {
        // The height has to change first, while w is still the old width: 120 by 24 in a box 100
        // wide becomes 100 by 20.
        h *= r.width / w;
        w = r.width;
    }
    const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    const float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    // y runs up the screen, so the top row is the one that adds the spare height.
    const float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
    // Whole pixels keep the glyphs crisp.
    drawn = engine::Rect(std::round(x), std::round(y), w, h);
    return true;
}

// Draws one graphic and fills in box. False means nothing was drawn, and the callers then record
// no box.
bool UiPainter::PaintGraphic(const engine::Graphic& graphic, const Placement& placement, LayoutBox& box) {
    const engine::RectTransform* rect = graphic.rectTransform();
    if (!rect) return false;
    const engine::Rect r = PlacedRect(*rect, placement.x, placement.y, placement.scale);
    const float alpha = graphic.EffectiveAlpha() * placement.alpha;
    // Also keeps a zero height out of the aspect ratio below.
    if (alpha <= 0.001f || r.width <= 0.0f || r.height <= 0.0f) return false;
    box.box = box.drawn = r;
    box.name = graphic.gameObject()->name;
    box.button = graphic.GetComponent<engine::Button>() != nullptr;
    const engine::Color tint(graphic.color.r, graphic.color.g, graphic.color.b, alpha);
    if (auto* picture = dynamic_cast<const engine::MeshImage*>(&graphic)) {
        if (!picture->mesh) return false;
        const float aspect = r.width / r.height;
        painter_.DrawMesh(picture->mesh, picture->ModelToEye(aspect), picture->Projection(aspect), r.x, r.y,
                          r.width, r.height, tint);
        box.kind = "mesh";
        return true;
    }
    if (auto* image = dynamic_cast<const engine::Image*>(&graphic)) {
        float w = r.width, h = r.height;
        // A partly filled image shrinks towards its left or bottom edge: a fill of 0.25 leaves 50
        // of 200 pixels. The layout box keeps the full rectangle.
        if (image->type == engine::ImageType::Filled) {
            const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
            if (image->fillMethod == engine::FillMethod::Vertical)
                h *= fill;
            else
                w *= fill;
        }
        box.kind = "image";
        if (IconAtlas::Has(image->sprite)) {
            // The ring goes down before the picture, which then covers its middle. Without the
            // test of focused_ itself, a graphic with no button would match a null focus and get a
            // ring too.
            if (focused_ && graphic.GetComponent<engine::Button>() == focused_)
                PaintFocusRing(r.x, r.y, w, h, std::min(r.width, r.height) * 0.18f, placement.scale);
            box.kind = "icon";
            painter_.Icon(image->sprite, r.x, r.y, w, h, tint);
            return true;
        }
        // One pixel of slack allows for rounding in the canvas scale.
        if (r.width >= static_cast<float>(width_) - 1.0f && r.height >= static_cast<float>(height_) - 1.0f) {
            box.kind = "backdrop";
            box.opaque = alpha >= 0.5f;
            painter_.Fill(r.x, r.y, w, h, tint);  // a backdrop: its corners are the screen's
            return true;
        }
        // 18% of the shorter side, up to 36 canvas units: 100 pixels high gives 18, while 300 at
        // scale 1 would give 54 and is held at 36.
        const float radius = std::min(std::min(r.width, r.height) * 0.18f, 36.0f * placement.scale);
        if (focused_ && graphic.GetComponent<engine::Button>() == focused_)
            PaintFocusRing(r.x, r.y, w, h, radius, placement.scale);
        if (graphic.GetComponent<engine::Button>()) {
            // Buttons stand a little off the screen on a soft shadow.
            const float drop = std::max(2.0f, 8.0f * placement.scale);
            // Drawn before the button and lower down, so only its bottom edge shows; its alpha
            // follows the button's, so the two fade together.
            painter_.Panel(r.x, r.y - drop, w, h, radius, engine::Color(0.0f, 0.05f, 0.2f, 0.3f * alpha));
        }
        painter_.Panel(r.x, r.y, w, h, radius, tint);
        return true;
    } else if (auto* text = dynamic_cast<const engine::Text*>(&graphic)) {
        int pixels = 0;
        engine::Rect drawn;
        if (!PlaceText(*text, r, placement, pixels, drawn)) return false;
        painter_.DrawText(text->text, pixels, drawn.x, drawn.y, drawn.width, drawn.height, tint,
                          LinesOf(*text));
        box.kind = "text";
        box.drawn = drawn;
        box.text = text->text;
        return true;
    }
    return false;
}

// Two panels stacked behind the control, the dark one reaching two bands out and the yellow one
// covering all but its outer band. The radius grows by the same amount as the sides, so the curves
// stay parallel. At scale 1 the bands are 10 pixels each.
void UiPainter::PaintFocusRing(float x, float y, float w, float h, float radius, float scale) {
    const float band = std::max(3.0f, 10.0f * scale);
    painter_.Panel(x - 2.0f * band, y - 2.0f * band, w + 4.0f * band, h + 4.0f * band, radius + 2.0f * band,
                   engine::Color(0.02f, 0.05f, 0.2f, 0.95f));
    painter_.Panel(x - band, y - band, w + 2.0f * band, h + 2.0f * band, radius + band,
                   engine::Color(1.0f, 0.86f, 0.1f, 1.0f));
}

// Draws an object, then its children over it. The parent argument is an index into layout_, or -1
// for none; a negative layer means draw but do not record.
void UiPainter::PaintObject(const engine::GameObject* object, const Placement& placement, int parent,
                            int layer, bool effect) {
    if (!object->activeSelf()) return;
    // Sparks fly over everything by design: drawn, but no part of the layout.
    effect = effect || object->GetComponent<UIParticleSystem>();
    for (const auto& component : object->Components())
        if (auto* graphic = dynamic_cast<const engine::Graphic*>(component.get());
            graphic && graphic->enabled()) {
            LayoutBox box;
            // PaintGraphic must stay first in this condition: it does the drawing, which has to
            // happen even when the box is not recorded.
            if (!PaintGraphic(*graphic, placement, box) || layer < 0 || effect) continue;
            box.parent = parent;
            box.layer = layer;
            layout_.push_back(box);
            // Later graphics on this object and its children now hang under this box. An index
            // stays valid when layout_ grows, which a pointer would not.
            parent = static_cast<int>(layout_.size()) - 1;
        }
    for (const engine::Transform* child : object->transform().Children())
        PaintObject(child->gameObject(), placement, parent, layer, effect);
}

void UiPainter::PaintCanvas(const engine::Canvas& canvas) {
    // Each full-canvas child is a screen or popup of its own; everything else on the canvas is shared by all.
    const Placement placement{0.0f, 0.0f, canvas.ScaleFactor()};
    // Taken before the check for an inactive canvas, so such a canvas still uses up a layer number
    // and is listed as shared.
    const int shared = nextLayer_++;
    sharedLayers_.push_back(shared);
    const engine::Vector2 size = canvas.Size();
    const engine::GameObject* root = canvas.gameObject();
    if (!root->activeSelf()) return;
    for (const auto& component : root->Components())
        if (auto* graphic = dynamic_cast<const engine::Graphic*>(component.get());
            graphic && graphic->enabled()) {
            LayoutBox box;
            if (PaintGraphic(*graphic, placement, box)) layout_.push_back(box);
        }
    for (const engine::Transform* child : root->transform().Children()) {
        const auto* rect = child->gameObject()->GetComponent<engine::RectTransform>();
        const engine::Rect r = rect ? rect->CanvasRect() : engine::Rect();
        // Covering the canvas to within one unit makes a child a screen with a new layer number. A
        // child without a RectTransform has an empty rectangle and normally falls to the shared
        // layer.
        const bool screen = r.width >= size.x - 1.0f && r.height >= size.y - 1.0f;
        PaintObject(child->gameObject(), placement, -1, screen ? nextLayer_++ : shared);
    }
}

// The number after "box" is the index that the parent column of other boxes refers to, so the
// boxes must be written in the order of layout_.
std::string UiPainter::LayoutText() const {
    std::ostringstream out;
    for (int layer : sharedLayers_)
        out << "shared " << layer << '\n';
    // The names over racers that keep apart: where their letters went and how far they show (0 ... 1).
    for (const engine::LabelDeclutter::Label& tag : tags_)
        if (tag.opacity > 0.0f)
            out << "tag " << tag.box.x << ' ' << tag.box.y << ' ' << tag.box.width << ' ' << tag.box.height
                << ' ' << tag.opacity << '\n';
    out << "# id parent layer kind opaque button  box x y w h  drawn x y w h  name | text\n";
    for (size_t i = 0; i < layout_.size(); ++i) {
        const LayoutBox& b = layout_[i];
        out << "box " << i << ' ' << b.parent << ' ' << b.layer << ' ' << b.kind << ' ' << b.opaque << ' '
            << b.button << "  " << b.box.x << ' ' << b.box.y << ' ' << b.box.width << ' ' << b.box.height
            << "  " << b.drawn.x << ' ' << b.drawn.y << ' ' << b.drawn.width << ' ' << b.drawn.height << "  "
            << b.name << " | ";
        // Line breaks in a label become spaces to keep each box on one line.
        for (char c : b.text)
            out << (c == '\n' ? ' ' : c);
        out << '\n';
    }
    return out.str();
}

// Finds the scale, lower left corner and depth of a world canvas as the main camera sees it. False
// means it need not be drawn: no camera, inactive, too near or behind, or wholly off the screen.
bool UiPainter::PlaceWorldCanvas(const engine::Canvas& canvas, Placement& placement, float& depth) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera || !canvas.gameObject()->activeInHierarchy()) return false;
    const engine::Vector3 screen = camera->WorldToScreenPoint(canvas.transform().position());
    // This has to come before the division by screen.z below.
    if (screen.z <= camera->nearClipPlane) return false;  // behind the camera
    // A billboard: its world size at its depth, whatever way it is turned.
    const float tanHalf = engine::Mathf::Tan(camera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    // The view is 2 * z * tan(half the angle) units high at depth z. With 1080 pixels, 60 degrees
    // and z = 10 that is about 11.55 units, so 93.5 pixels per unit; a canvas scaled by 0.01 then
    // gets 0.935 pixels per canvas unit.
    const float pixelsPerUnit = static_cast<float>(height_) / (2.0f * screen.z * tanHalf);
    placement.scale = pixelsPerUnit * canvas.transform().lossyScale().x;
    const engine::Vector2 size = canvas.Size();
    const auto* rect = canvas.GetComponent<engine::RectTransform>();
    const engine::Vector2 pivot = rect ? rect->pivot : engine::Vector2(0.5f, 0.5f);
    // The projected point is where the pivot sits, so stepping back by the pivot's share of the
    // size gives the lower left corner.
    placement.x = screen.x - pivot.x * size.x * placement.scale;
    placement.y = screen.y - pivot.y * size.y * placement.scale;
    placement.world = true;
    depth = screen.z;
    // Off the screen: nothing of it would show.
    const float w = size.x * placement.scale, h = size.y * placement.scale;
    return placement.x < static_cast<float>(width_) && placement.x + w > 0.0f &&
           placement.y < static_cast<float>(height_) && placement.y + h > 0.0f;
}

// Collects a tag for each canvas that keeps apart and has a label to show, has declutter_ set
// their opacities, then copies these back into the placements. Paint must call it before drawing,
// since the drawing uses that alpha.
void UiPainter::Declutter(std::vector<std::pair<float, std::pair<const engine::Canvas*, Placement>>>& world) {
    tags_.clear();
    for (const auto& [depth, entry] : world) {
        const auto& [canvas, placement] = entry;
        const engine::Text* text = canvas->keepApart ? FirstText(canvas->gameObject()) : nullptr;
        const engine::RectTransform* rect = text ? text->rectTransform() : nullptr;
        int pixels = 0;
        engine::Rect drawn;
        // A label faded out by its own rules takes no place among those shown.
        if (!rect || std::min(text->EffectiveAlpha(), 1.0f) < 0.02f ||
            !PlaceText(*text, PlacedRect(*rect, placement.x, placement.y, placement.scale), placement, pixels,
                       drawn))
            continue;
        tags_.push_back({canvas->gameObject()->InstanceId(), drawn, depth, 0.0f});
    }
    // Faded by the time since the last painted frame: a film paints only the frames it keeps.
    const double now = engine::Time::UnscaledElapsed();
    declutter_.Arrange(tags_, static_cast<float>(now - lastPainted_));
    lastPainted_ = now;
    // The second pass runs through world in the same order as the first and moves to the next tag
    // only when the ids match, so tags_ must still be in that order. A canvas that keeps apart but
    // got no tag ends with alpha 0 and is not painted; one that does not keep apart keeps the
    // alpha it had.
    size_t next = 0;
    for (auto& [depth, entry] : world) {
        auto& [canvas, placement] = entry;
        if (!canvas->keepApart) continue;
        const bool tagged = next < tags_.size() && tags_[next].id == canvas->gameObject()->InstanceId();
        placement.alpha = tagged ? tags_[next++].opacity : 0.0f;
    }
}

void UiPainter::Paint(int width, int height) {
    width_ = width;
    height_ = height;
    auto canvases = engine::FindObjectsOfType<engine::Canvas>();
    // Only root canvases start a walk; nested ones are reached through their parents.
    canvases.erase(std::remove_if(canvases.begin(), canvases.end(),
                                  [](const engine::Canvas* c) {
                                      // Starts at the parent, so a canvas does not count as nested
                                      // in itself.
                                      for (auto* t = c->transform().parent(); t; t = t->parent())
                                          if (t->gameObject()->GetComponent<engine::Canvas>()) return true;
                                      return false;
                                  }),
                   canvases.end());
    std::vector<std::pair<float, std::pair<const engine::Canvas*, Placement>>> world;
    for (const engine::Canvas* canvas : canvases) {
        Placement placement;
        float depth = 0.0f;
        if (canvas->renderMode == engine::RenderMode::WorldSpace &&
            PlaceWorldCanvas(*canvas, placement, depth))
            world.push_back({depth, {canvas, placement}});
    }
    // Farthest first, so nearer canvases are drawn over those behind them; equal depths keep the
    // order they were found in.
    std::stable_sort(world.begin(), world.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    Declutter(world);
    // Removes the world canvases that were not placed as well, so none is drawn again as a screen
    // canvas.
    canvases.erase(std::remove_if(canvases.begin(), canvases.end(),
                                  [](const engine::Canvas* c) {
                                      return c->renderMode == engine::RenderMode::WorldSpace;
                                  }),
                   canvases.end());
    std::stable_sort(canvases.begin(), canvases.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    focused_ = engine::EventSystem::FocusRing();
    // The layout is rebuilt from nothing for each frame, and the layer numbers start again at 0,
    // which makes the signs' layer 0.
    layout_.clear();
    sharedLayers_.clear();
    nextLayer_ = 0;
    painter_.Begin(width, height);
    // Labels over the racers move with them: they are drawn but not part of the screen's layout. Signs
    // the player reads are, on a layer of their own that every screen is weighed against.
    const int signs = nextLayer_++;
    sharedLayers_.push_back(signs);
    // Drawn before the screen canvases, so the interface covers them. Fully faded labels are
    // skipped here, and a layer of -1 keeps the rest out of the layout unless they are signs.
    for (const auto& [depth, entry] : world)
        if (entry.second.alpha > 0.0f)
            PaintObject(entry.first->gameObject(), entry.second, -1,
                        entry.first->keepClearOfScreens ? signs : -1);
    for (const engine::Canvas* canvas : canvases)
        PaintCanvas(*canvas);
    painter_.End();
}
