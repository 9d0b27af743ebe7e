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
    // The last node has no successor and borrows the section before it: of four nodes, node 3 uses
    // 2 to 3. At least two nodes are needed.
    const int a = std::clamp(node, 0, last - 1), b = a + 1;
    return (slide.WorldPosition(b) - slide.WorldPosition(a)).Normalized();
}

constexpr int kAcross = 24;

// A triangle wound to front the side its normals point to: the slide is drawn one-sided.
void Face(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const Vector3& p = mesh.vertices[a];
    const Vector3 face = Vector3::Cross(mesh.vertices[b] - p, mesh.vertices[c] - p);
    if (Vector3::Dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]) < 0.0f) std::swap(b, c);
    mesh.AddTriangle(a, b, c);
}

// Full detail takes every other node, which is smooth enough and halves the triangles; far away a
// piece needs far fewer rows and columns.
int Step(int detail) {
    return detail > 0 ? 2 : 8;
}
int Across(int full, int detail) {
    // Far away, 14 columns become 4 and 3 become 1, never 0, which Strip would reject.
    return detail > 0 ? full : std::max(1, full / 3);
}

// The way a strip's surface faces at horizontal position h of node i, from the slide's axis there.
// Past the rim line the inside runs flat outwards at mid height: a ledge that faces up.
Vector3 Inward(const Slide& slide, int i, float h, const Vector3& p, const Vector3& centre) {
    return std::abs(h) > 1.0f ? slide.WorldNormal(i) : centre - p;
}
Vector3 Outward(const Slide&, int, float, const Vector3& p, const Vector3& centre) {
    return p - centre;
}
// The lips close the ledge from below, in its plane.
Vector3 Under(const Slide& slide, int i, float, const Vector3&, const Vector3&) {
    return -slide.WorldNormal(i);
}

// Rows from node `first` to node `last`, both included, across horizontal positions [from, to].
template <class Fn, class Facing>
void Strip(Mesh& mesh, const Slide& slide, int first, int last, int step, float from, float to, int across,
           Fn&& point, const Color& color, Facing&& facing) {
    const int nodes = slide.NodeCount();
    last = std::min(last, nodes - 1);
    if (nodes < 2 || first >= last || across < 1) return;
    std::vector<int> rows;
    for (int i = first; i < last; i += step)
        rows.push_back(i);
    rows.push_back(last);
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    for (int i : rows) {
        const float along = static_cast<float>(i) * 0.08f;
        const Vector3 centre = slide.WorldPosition(i) + slide.WorldNormal(i) * Movement::SlideHeight;
        for (int j = 0; j <= across; ++j) {
            const float h = from + (to - from) * static_cast<float>(j) / static_cast<float>(across);
            const Vector3 p = point(i, h);
            mesh.AddVertex(p, facing(slide, i, h, p, centre).Normalized(), color,
                           Vector2((h + 1.0f) * 0.5f, along));
        }
    }
    const uint32_t stride = static_cast<uint32_t>(across) + 1;
    for (size_t i = 0; i + 1 < rows.size(); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(across); ++j) {
            const uint32_t a = base + static_cast<uint32_t>(i) * stride + j, b = a + stride;
            Face(mesh, a, b, a + 1);
            Face(mesh, a + 1, b, b + 1);
        }
}

}  // namespace

// Works as Slide::PlaceOnTube does, except that lift acts along the radius: positive moves towards
// the tube's middle, negative out through the wall.
Vector3 SlideMesh::SurfacePoint(const Slide& slide, int node, float horizontal, float lift) {
    const Vector3 n = slide.WorldNormal(node);
    const Vector3 f = NodeForward(slide, node);
    const Vector2 floor = Movement::FindEllipseSegmentIntersections(horizontal);
    const float angle = Mathf::Atan2(floor.y, floor.x) * Mathf::Rad2Deg + 90.0f;
    const Vector3 radial = Quaternion::AngleAxis(angle, f) * -n;
    const float radius = floor.Magnitude() * 2.0f * Movement::SlideHeight - lift;
    return slide.WorldPosition(node) + n * Movement::SlideHeight + radial * radius;
}

engine::MeshPtr SlideMesh::Shell(const Slide& slide, float extent, const Color& inside, const Color& outside,
                                 int first, int last, int detail) {
    // The racers sit on the water; the shell's inside shows only above it, as the rims, and its
    // coloured outside shows where the slide bends away from the camera.
    auto mesh = std::make_shared<Mesh>();
    auto inner = [&](int i, float h) { return SurfacePoint(slide, i, h, -0.45f); };
    auto outer = [&](int i, float h) { return SurfacePoint(slide, i, h, -1.1f); };
    Strip(*mesh, slide, first, last, Step(detail), -extent, -0.98f, Across(3, detail), inner, inside, Inward);
    Strip(*mesh, slide, first, last, Step(detail), 0.98f, extent, Across(3, detail), inner, inside, Inward);
    Strip(*mesh, slide, first, last, Step(detail), -1.0f, 1.0f, Across(14, detail), outer, outside, Outward);
    // Beyond the rim line the cross-section runs flat outwards; the lips close it down to the outside.
    for (float edge : {-extent, extent}) {
        auto lip = [&](int i, float t) {
            return Vector3::Lerp(inner(i, edge), outer(i, edge > 0.0f ? 1.0f : -1.0f), (t + 1.0f) * 0.5f);
        };
        Strip(*mesh, slide, first, last, Step(detail), -1.0f, 1.0f, 1, lip, inside, Under);
    }
    return mesh;
}

engine::MeshPtr SlideMesh::Water(const Slide& slide, float extent, float lift, const Color& color, int first,
                                 int last, int detail) {
    auto mesh = std::make_shared<Mesh>();
    Strip(
        *mesh, slide, first, last, Step(detail), -extent, extent, Across(14, detail),
        [&](int i, float h) { return SurfacePoint(slide, i, h, lift - 0.45f); }, color, Inward);
    return mesh;
}

engine::MeshPtr SlideMesh::Supports(const Slide& slide, int everyNodes, float groundY, const Color& color) {
    auto mesh = std::make_shared<Mesh>();
    // Starts half an interval in, so an interval of 20 gives nodes 10, 30, 50. The interval must
    // be at least 2 for the start to lie past the first node, and above 0 for the loop to advance.
    for (int i = everyNodes / 2; i < slide.NodeCount(); i += everyNodes) {
        // Between the inner and outer walls, so the column's open top is hidden in the shell.
        const Vector3 top = SurfacePoint(slide, i, 0.0f, -0.8f);
        const float height = top.y - groundY;
        // Also drops places where the slide is below the ground.
        if (height < 1.0f) continue;
        const float r = 0.5f;
        const uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
        for (int k = 0; k < 4; ++k) {
            // Quarter turns give a square column with corners 0.5 from its axis. Each corner adds
            // its bottom vertex, then its top.
            const float a = Mathf::PI * 0.5f * k;
            const Vector3 side(Mathf::Cos(a) * r, 0.0f, Mathf::Sin(a) * r);
            mesh->AddVertex(Vector3(top.x, groundY, top.z) + side, side.Normalized(), color);
            mesh->AddVertex(top + side, side.Normalized(), color);
        }
        for (uint32_t k = 0; k < 4; ++k) {
            // Bottom vertices have even offsets and top ones odd; the remainder joins the fourth
            // side back to the first corner.
            const uint32_t a = base + 2 * k, b = base + 2 * ((k + 1) % 4);
            mesh->AddTriangle(a, b, a + 1);
            mesh->AddTriangle(a + 1, b, b + 1);
        }
    }
    return mesh;
}
