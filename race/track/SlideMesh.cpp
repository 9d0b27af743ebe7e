#include "race/track/SlideMesh.h"

#include <algorithm>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "race/track/Movement.h"
#include "race/track/Slide.h"

using engine::Color;
using engine::Mathf;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

Vector3 NodeForward(const Slide& slide, int node) {
    const int last = slide.NodeCount() - 1;
    const int a = std::clamp(node, 0, last - 1), b = a + 1;
    return (slide.WorldPosition(b) - slide.WorldPosition(a)).Normalized();
}

constexpr int kAcross = 24;
constexpr int kNodeStep = 2;  // every other node is smooth enough and halves the triangles

template <class Fn>
engine::MeshPtr Strip(const Slide& slide, float extent, Fn&& point, const Color& color, bool flip) {
    auto mesh = std::make_shared<Mesh>();
    const int nodes = slide.NodeCount();
    if (nodes < 2) return mesh;
    std::vector<int> rows;
    for (int i = 0; i < nodes; i += kNodeStep) rows.push_back(i);
    if (rows.back() != nodes - 1) rows.push_back(nodes - 1);
    for (int i : rows) {
        const float along = static_cast<float>(i) * 0.08f;
        for (int j = 0; j <= kAcross; ++j) {
            const float h = -extent + 2.0f * extent * static_cast<float>(j) / kAcross;
            const Vector3 p = point(i, h);
            const Vector3 centre = slide.WorldPosition(i) + slide.WorldNormal(i) * Movement::SlideHeight;
            Vector3 normal = (centre - p).Normalized();
            if (flip) normal = -normal;
            mesh->AddVertex(p, normal, color, Vector2(static_cast<float>(j) / kAcross, along));
        }
    }
    const uint32_t stride = kAcross + 1;
    for (size_t i = 0; i + 1 < rows.size(); ++i)
        for (uint32_t j = 0; j < kAcross; ++j) {
            const uint32_t a = static_cast<uint32_t>(i) * stride + j, b = a + stride;
            mesh->AddTriangle(a, b, a + 1);
            mesh->AddTriangle(a + 1, b, b + 1);
        }
    return mesh;
}

}  // namespace

Vector3 SlideMesh::SurfacePoint(const Slide& slide, int node, float horizontal, float lift) {
    const Vector3 n = slide.WorldNormal(node);
    const Vector3 f = NodeForward(slide, node);
    const Vector2 floor = Movement::FindEllipseSegmentIntersections(horizontal);
    const float angle = Mathf::Atan2(floor.y, floor.x) * Mathf::Rad2Deg + 90.0f;
    const Vector3 radial = Quaternion::AngleAxis(angle, f) * -n;
    const float radius = floor.Magnitude() * 2.0f * Movement::SlideHeight - lift;
    return slide.WorldPosition(node) + n * Movement::SlideHeight + radial * radius;
}

engine::MeshPtr SlideMesh::Shell(const Slide& slide, float extent, const Color& inside, const Color&) {
    // The racers sit on the surface; the shell lies just below them.
    return Strip(slide, extent, [&](int i, float h) { return SurfacePoint(slide, i, h, -0.45f); }, inside, false);
}

engine::MeshPtr SlideMesh::Water(const Slide& slide, float extent, float lift, const Color& color) {
    return Strip(slide, extent, [&](int i, float h) { return SurfacePoint(slide, i, h, lift - 0.45f); }, color, false);
}

engine::MeshPtr SlideMesh::Supports(const Slide& slide, int everyNodes, float groundY, const Color& color) {
    auto mesh = std::make_shared<Mesh>();
    for (int i = everyNodes / 2; i < slide.NodeCount(); i += everyNodes) {
        const Vector3 top = SurfacePoint(slide, i, 0.0f, -0.8f);
        const float height = top.y - groundY;
        if (height < 1.0f) continue;
        const float r = 0.5f;
        const uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
        for (int k = 0; k < 4; ++k) {
            const float a = Mathf::PI * 0.5f * k;
            const Vector3 side(Mathf::Cos(a) * r, 0.0f, Mathf::Sin(a) * r);
            mesh->AddVertex(Vector3(top.x, groundY, top.z) + side, side.Normalized(), color);
            mesh->AddVertex(top + side, side.Normalized(), color);
        }
        for (uint32_t k = 0; k < 4; ++k) {
            const uint32_t a = base + 2 * k, b = base + 2 * ((k + 1) % 4);
            mesh->AddTriangle(a, b, a + 1);
            mesh->AddTriangle(a + 1, b, b + 1);
        }
    }
    return mesh;
}
