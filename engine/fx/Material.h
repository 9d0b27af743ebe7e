#pragma once

#include <memory>

#include "engine/fx/SurfacePatterns.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

// How a surface is drawn: a tint over the mesh's vertex colours, an optional procedural pattern that
// the game registers, and a texture offset that a scrolling pattern animates.
struct Material {
    Color color = Color::white;
    // A number from SurfacePatterns::Register.
    int pattern = SurfacePatterns::kNone;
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
