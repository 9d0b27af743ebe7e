#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

// How a surface is drawn: a tint over the mesh's vertex colours, optional
// procedural patterns (the renderer has no texture files), and a texture
// offset that scrolling surfaces such as flowing water animate.
struct Material {
    enum class Pattern { None, WaterFlow, Stripes };

    Color color = Color::white;
    Pattern pattern = Pattern::None;
    Vector2 textureOffset;
    Vector2 textureScale{1.0f, 1.0f};
    bool unlit = false;
    bool transparent = false;
    // Drawn from the front only: the side each triangle's normal, cross(b - a, c - a), points to. For
    // closed or one-sided surfaces, whose hidden faces a software renderer would otherwise fill too.
    bool cullBackFaces = false;

    void SetTextureOffset(const Vector2& offset) { textureOffset = offset; }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
