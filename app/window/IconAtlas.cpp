/*
 * Draws small pictures by asking, point by point, which coloured shapes cover the point. Layers
 * turns a name into a list of shapes, bottom one first, in a unit square with y down, so a picture
 * has no size of its own. Render tests 16 points in each pixel against that list, blends the
 * layers that cover each point, averages the results and writes RGBA bytes. Has consults the same
 * list, so a new picture needs only a new branch in Layers.
 */
#include "app/window/IconAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// Channels run from 0 to 1. In a Layer the colour is not multiplied by its alpha; the running sums
// in Render use the same type with the colour already multiplied.
struct Rgba {
    float r, g, b, a;
};

// Whether a point of the unit square (y down) lies inside a shape.
using Shape = std::function<bool(float x, float y)>;

struct Layer {
    Shape inside;
    Rgba colour;
};

Shape Disc(float cx, float cy, float r) {
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

// A point in the hole fails the test, so the layers below show through it.
Shape Ring(float cx, float cy, float outer, float inner) {
    return [=](float x, float y) {
        const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= outer * outer && d >= inner * inner;
    };
}

Shape Box(float x0, float y0, float x1, float y1) {
    return [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}

// Even-odd test: counts how many edges lie to the right of the point on its own row, and an odd
// count means inside. The outline closes itself, so the first point is not repeated at the end.
Shape Polygon(std::vector<std::pair<float, float>> points) {
    return [points = std::move(points)](float x, float y) {
        bool in = false;
        // j trails i by one and starts at the last point, which makes the first edge the closing
        // one. With no points the loop does not run, so the wrapped j is not used.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const auto [xi, yi] = points[i];
            const auto [xj, yj] = points[j];
            // Comparing with > at both ends counts a corner shared by two edges going the same way
            // once. It also skips level edges, so yj - yi is not zero in the division.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
}

// A bar of the given thickness from one point to another.
Shape Segment(float x0, float y0, float x1, float y1, float half) {
    return [=](float x, float y) {
        const float dx = x1 - x0, dy = y1 - y0;
        // The nearest place along the bar as a fraction from 0 to 1. The clamp gives the bar round
        // ends; the two end points must differ, or this divides by zero.
        const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        const float ex = x - (x0 + dx * t), ey = y - (y0 + dy * t);
        return ex * ex + ey * ey <= half * half;
    };
}

Shape RoundBox(float x0, float y0, float x1, float y1, float r) {
    return [=](float x, float y) {
        // Clamps the point to the box shrunk by r on each side, then measures the distance to that
        // place: straight edges and round corners come from one test. The box must be at least 2 *
        // r wide and high, or the clamp limits cross.
        const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
}

Shape Star(float cx, float cy, float outer, float inner) {
    std::vector<std::pair<float, float>> points;
    for (int k = 0; k < 10; ++k) {
        // Ten corners 36 degrees apart, alternately outer and inner. The first angle is -90
        // degrees, which points up because y runs down.
        const float a = -1.5707963f + static_cast<float>(k) * 3.14159265f / 5.0f;
        const float r = k % 2 ? inner : outer;
        points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return Polygon(points);
}

// Order in the returned list is drawing order, later layers covering earlier ones. An empty list
// means the name is not drawn.
std::vector<Layer> Layers(const std::string& name) {
    const Rgba white{1, 1, 1, 1}, shade{0.0f, 0.0f, 0.0f, 0.25f};
    if (name == "round") return {{Disc(0.5f, 0.5f, 0.5f), white}};
    if (name == "coin") {
        const Rgba gold{1.0f, 0.8f, 0.15f, 1}, dark{0.85f, 0.55f, 0.05f, 1}, light{1.0f, 0.93f, 0.55f, 1};
        // The dark disc has the same radius as the gold one but sits 0.05 lower, so it shows only
        // as a rim along the bottom edge.
        return {{Disc(0.5f, 0.53f, 0.46f), dark},
                {Disc(0.5f, 0.48f, 0.46f), gold},
                {Ring(0.5f, 0.48f, 0.36f, 0.3f), dark},
                {Star(0.5f, 0.49f, 0.22f, 0.1f), light},
                {Disc(0.33f, 0.28f, 0.07f), light}};
    }
    if (name == "icon_speed") {
        // x is the left edge: the tip is at x + 0.5 and the notch at x + 0.28, so the two arrows
        // end at 0.56 and 0.9.
        auto chevron = [](float x) {
            return Polygon({{x, 0.18f},
                            {x + 0.22f, 0.18f},
                            {x + 0.5f, 0.5f},
                            {x + 0.22f, 0.82f},
                            {x, 0.82f},
                            {x + 0.28f, 0.5f}});
        };
        return {{chevron(0.06f), white}, {chevron(0.4f), white}};
    }
    if (name == "icon_boost") {
        return {{Polygon({{0.58f, 0.04f},
                          {0.18f, 0.56f},
                          {0.46f, 0.56f},
                          {0.36f, 0.96f},
                          {0.82f, 0.4f},
                          {0.54f, 0.4f}}),
                 white}};
    }
    // The centre is a little low because a star reaches further up than down: from 0.54 - 0.48 =
    // 0.06 to about 0.54 + 0.39 = 0.93.
    if (name == "icon_points" || name == "star") return {{Star(0.5f, 0.54f, 0.48f, 0.2f), white}};
    if (name == "lock") {
        // The box hides the ring below 0.42, leaving only the arch of the shackle.
        return {{Ring(0.5f, 0.4f, 0.26f, 0.15f), white},
                {Box(0.16f, 0.42f, 0.84f, 0.94f), white},
                {Disc(0.5f, 0.62f, 0.07f), shade},
                {Box(0.47f, 0.62f, 0.53f, 0.8f), shade}};
    }
    if (name == "swim_ring") {
        const Rgba red{0.95f, 0.25f, 0.25f, 1}, light{1, 1, 1, 0.55f};
        Shape quarter = [](float x, float y) {
            const float dx = x - 0.5f, dy = y - 0.5f;
            // True in the upper left and lower right quarters, which become the red ones.
            return (dx > 0) == (dy > 0);
        };
        Shape band = Ring(0.5f, 0.5f, 0.47f, 0.22f);
        return {{band, white},
                {[band, quarter](float x, float y) { return band(x, y) && quarter(x, y); }, red},
                {Ring(0.42f, 0.38f, 0.33f, 0.28f), light}};
    }
    if (name == "drone") {
        // From above: a body on four arms, each with a spinning rotor (its blur and two blades).
        const Rgba body{0.95f, 0.55f, 0.15f, 1}, arm{0.25f, 0.28f, 0.35f, 1}, blur{0.3f, 0.35f, 0.45f, 0.35f},
            blade{0.2f, 0.22f, 0.28f, 1}, light{1.0f, 0.2f, 0.2f, 1}, glass{0.55f, 0.85f, 1.0f, 1};
        std::vector<Layer> layers = {{Segment(0.2f, 0.2f, 0.8f, 0.8f, 0.045f), arm},
                                     {Segment(0.8f, 0.2f, 0.2f, 0.8f, 0.045f), arm}};
        for (float cx : {0.2f, 0.8f})
            for (float cy : {0.2f, 0.8f}) {
                layers.push_back({Disc(cx, cy, 0.19f), blur});
                layers.push_back({Ring(cx, cy, 0.19f, 0.17f), Rgba{1, 1, 1, 0.8f}});
                // The two blades cross at right angles: (0.32, 0.1) and (0.1, -0.32) have a dot
                // product of zero.
                layers.push_back({Segment(cx - 0.16f, cy - 0.05f, cx + 0.16f, cy + 0.05f, 0.022f), blade});
                layers.push_back({Segment(cx - 0.05f, cy + 0.16f, cx + 0.05f, cy - 0.16f, 0.022f), blade});
                layers.push_back({Disc(cx, cy, 0.04f), arm});
            }
        // The body comes after the arms and rotors so that it covers the place where the arms
        // cross.
        layers.push_back({RoundBox(0.33f, 0.36f, 0.67f, 0.64f, 0.09f), body});
        layers.push_back({RoundBox(0.4f, 0.4f, 0.6f, 0.5f, 0.04f), glass});
        layers.push_back({Disc(0.5f, 0.58f, 0.035f), light});
        return layers;
    }
    if (name == "booster_speed") {
        // A lightning bolt on a disc.
        const Rgba disc{0.15f, 0.55f, 0.9f, 1}, bolt{1.0f, 0.9f, 0.25f, 1};
        return {{Disc(0.5f, 0.5f, 0.48f), disc},
                {Ring(0.5f, 0.5f, 0.48f, 0.42f), Rgba{1, 1, 1, 0.6f}},
                {Polygon({{0.56f, 0.12f},
                          {0.26f, 0.55f},
                          {0.47f, 0.55f},
                          {0.4f, 0.88f},
                          {0.74f, 0.42f},
                          {0.53f, 0.42f}}),
                 bolt}};
    }
    if (name == "booster_profit") {
        // Two coins, one over the other, and a plus.
        const Rgba gold{1.0f, 0.8f, 0.15f, 1}, dark{0.85f, 0.55f, 0.05f, 1}, green{0.2f, 0.75f, 0.3f, 1};
        // The lower left coin is listed first so that the other overlaps it. Each is a dark disc
        // with a slightly smaller gold one 0.02 higher, which leaves a rim that is thicker below.
        return {{Disc(0.4f, 0.62f, 0.3f), dark},         {Disc(0.4f, 0.6f, 0.28f), gold},
                {Ring(0.4f, 0.6f, 0.2f, 0.16f), dark},   {Disc(0.6f, 0.42f, 0.3f), dark},
                {Disc(0.6f, 0.4f, 0.28f), gold},         {Ring(0.6f, 0.4f, 0.2f, 0.16f), dark},
                {Box(0.78f, 0.06f, 0.86f, 0.3f), green}, {Box(0.7f, 0.14f, 0.94f, 0.22f), green}};
    }
    if (name == "booster_bus") {
        // A bus from the side: body, a row of windows, a door and two wheels.
        const Rgba paint{1.0f, 0.78f, 0.15f, 1}, glass{0.55f, 0.85f, 1.0f, 1}, tyre{0.15f, 0.15f, 0.18f, 1},
            hub{0.8f, 0.8f, 0.82f, 1}, stripe{0.95f, 0.35f, 0.25f, 1};
        std::vector<Layer> layers = {{RoundBox(0.06f, 0.24f, 0.94f, 0.76f, 0.08f), paint},
                                     {Box(0.06f, 0.58f, 0.94f, 0.64f), stripe}};
        for (int i = 0; i < 4; ++i) {
            // Windows 0.13 wide with gaps of 0.04; the last ends at 0.76, just short of the door
            // at 0.8.
            const float x = 0.12f + 0.17f * static_cast<float>(i);
            layers.push_back({RoundBox(x, 0.31f, x + 0.13f, 0.5f, 0.03f), glass});
        }
        layers.push_back({RoundBox(0.8f, 0.31f, 0.89f, 0.7f, 0.02f), glass});
        for (float x : {0.27f, 0.73f}) {
            layers.push_back({Disc(x, 0.77f, 0.11f), tyre});
            layers.push_back({Disc(x, 0.77f, 0.045f), hub});
        }
        return layers;
    }
    if (name == "slide") {
        // A slide tower with its chute curling down into the water.
        const Rgba post{0.95f, 0.95f, 0.95f, 1}, chute{1.0f, 0.4f, 0.35f, 1}, water{0.3f, 0.7f, 0.95f, 1};
        Shape curve = [](float x, float y) {
            // A quarter circle from the top of the tower down to the water.
            const float dx = x - 0.92f, dy = y - 0.2f, d = std::sqrt(dx * dx + dy * dy);
            // The lower left quarter of a ring. It leaves the platform between x = 0.28 and 0.42
            // and arrives at y = 0.7 to 0.84, where the water, drawn after it, covers its end.
            return x <= 0.92f && y >= 0.2f && d >= 0.5f && d <= 0.64f;
        };
        return {{Box(0.22f, 0.14f, 0.3f, 0.86f), post},
                {Box(0.12f, 0.1f, 0.44f, 0.2f), post},
                {curve, chute},
                {RoundBox(0.04f, 0.8f, 0.96f, 0.96f, 0.06f), water}};
    }
    if (name == "pause")
        return {{Box(0.24f, 0.18f, 0.42f, 0.82f), white}, {Box(0.58f, 0.18f, 0.76f, 0.82f), white}};
    return {};
}

}  // namespace

bool IconAtlas::Has(const std::string& name) {
    return !Layers(name).empty();
}

std::vector<uint8_t> IconAtlas::Render(const std::string& name, int size) {
    const std::vector<Layer> layers = Layers(name);
    // The size has to be checked before the cast below, which would turn a negative one into an
    // enormous count.
    if (layers.empty() || size <= 0) return {};
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4, 0);
    constexpr int kSamples = 4;  // per side: smooth edges
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 by 4 grid in the pixel: 0.125, 0.375,
                    // 0.625 and 0.875 of its width.
                    const float x =
                        (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) / size;
                    const float y =
                        (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) / size;
                    Rgba c{0, 0, 0, 0};
                    for (const Layer& layer : layers) {
                        if (!layer.inside(x, y)) continue;
                        const float a = layer.colour.a;
                        // Lays the layer over what is there and leaves c multiplied by its alpha.
                        // A black layer of alpha 0.25 over opaque white gives 0.75 grey with alpha
                        // 1.
                        c = {layer.colour.r * a + c.r * (1 - a), layer.colour.g * a + c.g * (1 - a),
                             layer.colour.b * a + c.b * (1 - a), a + c.a * (1 - a)};
                    }
                    // Colours are kept premultiplied while averaging, so edges do not darken.
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
                }
            const float n = kSamples * kSamples;
            const float a = sum.a / n;
            uint8_t* out = &pixels[(static_cast<size_t>(py) * size + px) * 4];
            auto channel = [&](float v) {
                // Divides the alpha back out. With 8 of 16 points in opaque white, v / n and a are
                // both 0.5, so the channel is 255 and the alpha byte 128. A pixel no layer touches
                // has a = 0 and must skip the division.
                return static_cast<uint8_t>(std::clamp(a > 0 ? v / n / a : 0.0f, 0.0f, 1.0f) * 255.0f + 0.5f);
            };
            out[0] = channel(sum.r);
            out[1] = channel(sum.g);
            out[2] = channel(sum.b);
            out[3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    return pixels;
}
