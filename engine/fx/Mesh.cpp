/*
 * Builds triangle meshes in memory, either by joining parts into one mesh or by generating simple
 * shapes. Box and Quad write their corners directly, while the round shapes hand Wrapped a
 * function that bends a flat grid into place. All of them go through AddVertex, which keeps the
 * four vertex arrays equally long so that one index serves them all. Nothing here touches version,
 * so code that changes a mesh already in use has to bump it.
 */
#include "engine/fx/Mesh.h"

#include "engine/math/Mathf.h"

namespace engine {

uint32_t Mesh::AddVertex(const Vector3& position, const Vector3& normal, const Color& color,
                         const Vector2& texture) {
    vertices.push_back(position);
    normals.push_back(normal);
    colors.push_back(color);
    uv.push_back(texture);
    return static_cast<uint32_t>(vertices.size() - 1);
}

void Mesh::Append(const Mesh& part, const Matrix4x4& transform, const Color& tint) {
    // Taken before any vertex is added: with 24 vertices present, the part's index 2 becomes 26.
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    for (size_t i = 0; i < part.vertices.size(); ++i) {
        // A part may leave out normals, colours or uv; the gaps are filled with up, white and zero
        // so that the arrays here stay aligned.
        const Vector3 n = i < part.normals.size() ? part.normals[i] : Vector3::up;
        const Color c = i < part.colors.size() ? part.colors[i] : Color::white;
        AddVertex(transform.MultiplyPoint3x4(part.vertices[i]), transform.MultiplyVector(n).Normalized(),
                  Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a),
                  i < part.uv.size() ? part.uv[i] : Vector2());
    }
    for (uint32_t index : part.indices)
        indices.push_back(base + index);
}

namespace Shapes {

// Six faces with four vertices of their own, 24 in all, because a corner shared between faces
// could not hold three different flat normals.
MeshPtr Box(const Vector3& size, const Color& color) {
    auto mesh = std::make_shared<Mesh>();
    const Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {Vector3::right, Vector3::up, Vector3::forward};
    for (int a = 0; a < 3; ++a) {
        for (float sign : {1.0f, -1.0f}) {
            const Vector3 n = axes[a] * sign;
            // Taking the next two axes in cyclic order makes u cross v equal the positive face
            // axis, which the winding below depends on.
            const Vector3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            const Vector3 c = Vector3::Scale(n, h);
            const Vector3 du = Vector3::Scale(u, h), dv = Vector3::Scale(v, h);
            const uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
            mesh->AddVertex(c - du - dv, n, color, {0, 0});
            mesh->AddVertex(c + du - dv, n, color, {1, 0});
            mesh->AddVertex(c + du + dv, n, color, {1, 1});
            mesh->AddVertex(c - du + dv, n, color, {0, 1});
            // u and v do not flip with the sign, so the negative face swaps two corners of each
            // triangle to keep facing outwards.
            if (sign > 0) {
                mesh->AddTriangle(base, base + 1, base + 2);
                mesh->AddTriangle(base, base + 2, base + 3);
            } else {
                mesh->AddTriangle(base, base + 2, base + 1);
                mesh->AddTriangle(base, base + 3, base + 2);
            }
        }
    }
    return mesh;
}

namespace {
// A grid wrapped by a function of (u, v) in [0,1]^2 giving position and normal.
template <class Fn>
MeshPtr Wrapped(int rings, int segments, const Color& color, Fn&& at) {
    // Both counts must be at least 1, as they are divisors below. The loops run to the count
    // inclusive, so the last column repeats the first one's place on a closed shape but carries v
    // = 1, and the texture does not run backwards across the seam.
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i <= rings; ++i)
        for (int j = 0; j <= segments; ++j) {
            const float u = static_cast<float>(i) / rings, v = static_cast<float>(j) / segments;
            Vector3 position, normal;
            at(u, v, position, normal);
            mesh->AddVertex(position, normal, color, {u, v});
        }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            // With 4 segments the stride is 5, so cell i = 1, j = 2 has a = 7 and b = 12 and gives
            // triangles 7, 12, 8 and 8, 12, 13.
            const uint32_t a = i * stride + j, b = a + stride;
            mesh->AddTriangle(a, b, a + 1);
            mesh->AddTriangle(a + 1, b, b + 1);
        }
    return mesh;
}
}  // namespace

MeshPtr Sphere(float radius, int rings, int segments, const Color& color) {
    return Wrapped(rings, segments, color, [radius](float u, float v, Vector3& p, Vector3& n) {
        // theta runs from the +y pole to the -y pole, so the first and last rows each shrink to a
        // point; phi goes once around.
        const float theta = u * Mathf::PI, phi = v * 2.0f * Mathf::PI;
        n = Vector3(Mathf::Sin(theta) * Mathf::Cos(phi), Mathf::Cos(theta),
                    Mathf::Sin(theta) * Mathf::Sin(phi));
        p = n * radius;
    });
}

MeshPtr Torus(float majorRadius, float minorRadius, int rings, int segments, const Color& color) {
    return Wrapped(rings, segments, color, [=](float u, float v, Vector3& p, Vector3& n) {
        const float a = u * 2.0f * Mathf::PI, b = v * 2.0f * Mathf::PI;
        // The ring's centre line; b then circles around it in the plane through the y axis.
        const Vector3 centre(Mathf::Cos(a) * majorRadius, 0.0f, Mathf::Sin(a) * majorRadius);
        n = Vector3(Mathf::Cos(a) * Mathf::Cos(b), Mathf::Sin(b), Mathf::Sin(a) * Mathf::Cos(b));
        p = centre + n * minorRadius;
    });
}

MeshPtr Cylinder(float radius, float height, int segments, const Color& color) {
    // One ring is enough for a straight wall. It is centred on y = 0 and has no end caps.
    return Wrapped(1, segments, color, [=](float u, float v, Vector3& p, Vector3& n) {
        const float a = v * 2.0f * Mathf::PI;
        n = Vector3(Mathf::Cos(a), 0.0f, Mathf::Sin(a));
        p = Vector3(n.x * radius, (u - 0.5f) * height, n.z * radius);
    });
}

MeshPtr Cone(float radius, float height, int segments, const Color& color) {
    // The normal is the side's slope turned by a right angle. For radius 3 and height 4 the slant
    // is 5, so it leans 0.8 outwards and 0.6 up, perpendicular to the side's (-3, 4).
    const float slope = radius / Mathf::Sqrt(radius * radius + height * height);
    return Wrapped(1, segments, color, [=](float u, float v, Vector3& p, Vector3& n) {
        const float a = v * 2.0f * Mathf::PI;
        const Vector3 out(Mathf::Cos(a), 0.0f, Mathf::Sin(a));
        n = (out * (height / Mathf::Sqrt(radius * radius + height * height)) + Vector3::up * slope)
                .Normalized();
        // At u = 1 all points meet at the tip but keep their own normals, so shading still varies
        // around it. There is no base disc.
        p = Vector3(out.x * radius * (1.0f - u), u * height, out.z * radius * (1.0f - u));
    });
}

MeshPtr Quad(float width, float depth, const Color& color) {
    auto mesh = std::make_shared<Mesh>();
    const float w = width * 0.5f, d = depth * 0.5f;
    mesh->AddVertex({-w, 0, -d}, Vector3::up, color, {0, 0});
    mesh->AddVertex({w, 0, -d}, Vector3::up, color, {1, 0});
    mesh->AddVertex({w, 0, d}, Vector3::up, color, {1, 1});
    mesh->AddVertex({-w, 0, d}, Vector3::up, color, {0, 1});
    // This corner order makes the triangles face +y, matching the normals.
    mesh->AddTriangle(0, 2, 1);
    mesh->AddTriangle(0, 3, 2);
    return mesh;
}

}  // namespace Shapes
}  // namespace engine
