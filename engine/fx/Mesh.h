#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Triangle geometry in the owner's local space. Whoever builds a shape (the
// slide from its nodes, a racer's tube) fills it; the renderer only uploads it.
struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Color> colors;  // per vertex; white when empty
    std::vector<Vector2> uv;
    std::vector<uint32_t> indices;
    int version = 0;  // bump after changing the arrays so the renderer uploads again

    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    uint32_t AddVertex(const Vector3& position, const Vector3& normal, const Color& color,
                       const Vector2& texture = {});
    // Another mesh placed by `transform`, its colours multiplied by `tint`: many parts become one draw.
    void Append(const Mesh& part, const Matrix4x4& transform, const Color& tint = Color::white);
};

using MeshPtr = std::shared_ptr<const Mesh>;

// Simple shapes for props and stand-in models.
namespace Shapes {
MeshPtr Box(const Vector3& size, const Color& color);
MeshPtr Sphere(float radius, int rings, int segments, const Color& color);
// A torus in the local x-z plane: a swim ring.
MeshPtr Torus(float majorRadius, float minorRadius, int rings, int segments, const Color& color);
MeshPtr Cylinder(float radius, float height, int segments, const Color& color);
// Base circle at y = 0, tip at y = height.
MeshPtr Cone(float radius, float height, int segments, const Color& color);
MeshPtr Quad(float width, float depth, const Color& color);
}  // namespace Shapes

}  // namespace engine
