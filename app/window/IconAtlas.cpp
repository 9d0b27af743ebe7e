/*
 * Draws small named pictures into RGBA pixels without loading images. Layers turns a name into a
 * list of shapes with colours, ordered from back to front, and Render tests sample points of each
 * pixel against those shapes and blends the hits. Shapes are plain inside-or-outside functions on
 * the unit square, so a picture has no size of its own and smooth edges come only from averaging
 * samples. An empty layer list is the sign for an unknown name, on which both Has and Render rely.
 */
#include "app/window/IconAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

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

Shape Ring(float cx, float cy, float outer, float inner) {
    return [=](float x, float y) {
        // Squared distances are compared with squared radii, which saves a square root per sample.
        const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= outer * outer && d >= inner * inner;
    };
}

Shape Box(float x0, float y0, float x1, float y1) {
    return [=](float x, float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}

// Counts how many edges a ray from the point towards larger x crosses; an odd count means inside.
// The outline closes itself, since j starts at the last point, so the first need not be repeated.
Shape Polygon(std::vector<std::pair<float, float>> points) {
    return [points = std::move(points)](float x, float y) {
        bool in = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const auto [xi, yi] = points[i];
            const auto [xj, yj] = points[j];
            // The first test is true only for edges whose ends lie on different sides of y, so a
            // level edge is skipped and yj - yi is never zero in the division.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
}

Shape Star(float cx, float cy, float outer, float inner) {
    std::vector<std::pair<float, float>> points;
    for (int k = 0; k < 10; ++k) {
        // Ten corners, 36 degrees apart, alternate between the outer and inner radius. The start
        // at minus a quarter turn points up because y grows downwards.
        const float a = -1.5707963f + static_cast<float>(k) * 3.14159265f / 5.0f;
        const float r = k % 2 ? inner : outer;
        points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return Polygon(points);
}

std::vector<Layer> Layers(const std::string& name) {
    const Rgba white{1, 1, 1, 1}, shade{0.0f, 0.0f, 0.0f, 0.25f};
    if (name == "round") return {{Disc(0.5f, 0.5f, 0.5f), white}};
    if (name == "coin") {
        const Rgba gold{1.0f, 0.8f, 0.15f, 1}, dark{0.85f, 0.55f, 0.05f, 1}, light{1.0f, 0.93f, 0.55f, 1};
        // The dark disc lies 0.05 lower than the gold one of the same size, so only a crescent of
        // it shows at the bottom, as the coin's thickness.
        return {{Disc(0.5f, 0.53f, 0.46f), dark},
                {Disc(0.5f, 0.48f, 0.46f), gold},
                {Ring(0.5f, 0.48f, 0.36f, 0.3f), dark},
                {Star(0.5f, 0.49f, 0.22f, 0.1f), light},
                {Disc(0.33f, 0.28f, 0.07f), light}};
    }
    if (name == "icon_speed") {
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
    if (name == "icon_points" || name == "star") return {{Star(0.5f, 0.54f, 0.48f, 0.2f), white}};
    if (name == "lock") {
        // The box is drawn after the ring and covers its lower part, leaving only the arch of the
        // shackle. The keyhole is translucent black over white, which gives a grey of 0.75.
        return {{Ring(0.5f, 0.4f, 0.26f, 0.15f), white},
                {Box(0.16f, 0.42f, 0.84f, 0.94f), white},
                {Disc(0.5f, 0.62f, 0.07f), shade},
                {Box(0.47f, 0.62f, 0.53f, 0.8f), shade}};
    }
    if (name == "swim_ring") {
        const Rgba red{0.95f, 0.25f, 0.25f, 1}, light{1, 1, 1, 0.55f};
        Shape quarter = [](float x, float y) {
            const float dx = x - 0.5f, dy = y - 0.5f;
            // True in two opposite quarters, upper left and lower right, where both offsets have
            // the same sign. Laid over the white band this gives the red and white pattern.
            return (dx > 0) == (dy > 0);
        };
        Shape band = Ring(0.5f, 0.5f, 0.47f, 0.22f);
        return {{band, white},
                {[band, quarter](float x, float y) { return band(x, y) && quarter(x, y); }, red},
                {Ring(0.42f, 0.38f, 0.33f, 0.28f), light}};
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
    if (layers.empty() || size <= 0) return {};
    // Starts as transparent black. The first factor is widened so that the whole product is
    // computed as size_t and not as int.
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4, 0);
    constexpr int kSamples = 4;  // per side: smooth edges
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 by 4 grid within the pixel: for the first
                    // pixel at 0.125, 0.375, 0.625 and 0.875 of its width.
                    const float x =
                        (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) / size;
                    const float y =
                        (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) / size;
                    Rgba c{0, 0, 0, 0};
                    for (const Layer& layer : layers) {
                        if (!layer.inside(x, y)) continue;
                        const float a = layer.colour.a;
                        // The new layer goes over what is already there: its colour is weighted by
                        // its alpha, and the old result by what remains. This holds only if the
                        // layers come back to front.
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
                // Dividing by the coverage turns the premultiplied average back into a plain
                // colour. A pixel with 8 of 16 samples in white has a = 0.5 and red 0.5, which
                // becomes 255 with alpha 128. Where nothing was hit, a is zero and the test avoids
                // the division.
                return static_cast<uint8_t>(std::clamp(a > 0 ? v / n / a : 0.0f, 0.0f, 1.0f) * 255.0f + 0.5f);
            };
            out[0] = channel(sum.r);
            out[1] = channel(sum.g);
            out[2] = channel(sum.b);
            out[3] = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    return pixels;
}
