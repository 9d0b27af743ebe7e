/*
 * Builds the scenery around a slide by appending vertices and triangles, already in world space,
 * to meshes the caller owns. Trunks, posts, leaves and boards are shared unit shapes stretched
 * into place, while kickers, shadows, arrows and pool water are written vertex by vertex. Pieces
 * that follow the slide work in a Frame, such as the one OnWater measures from the tube, whose
 * axes turn local offsets into world points. New indices are counted from what a mesh already
 * holds, so many pieces can share one mesh.
 */
#include "race/track/SceneryMesh.h"

#include <algorithm>

#include "engine/core/Context.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "race/track/Movement.h"
#include "race/track/Slide.h"
#include "race/track/SlideMesh.h"
#include "race/track/TrackLook.h"

using engine::Color;
using engine::Mathf;
using engine::Matrix4x4;
using engine::Mesh;
using engine::MeshPtr;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Shapes of unit size, so the scale passed to Placed or Frame::Matrix carries a piece's real
// dimensions and one copy serves all sizes.
struct Parts {
    MeshPtr box = engine::Shapes::Box(Vector3::one, Color::white);
    MeshPtr limb = engine::Shapes::Cylinder(1.0f, 1.0f, 6, Color::white);
    MeshPtr ball = engine::Shapes::Sphere(1.0f, 4, 6, Color::white);
    MeshPtr cone = engine::Shapes::Cone(1.0f, 1.0f, 8, Color::white);
};

// Made once per engine context.
const Parts& Shared() {
    return engine::Current<Parts>();
}

void Add(Mesh& into, const MeshPtr& part, const Matrix4x4& m, const Color& colour) {
    into.Append(*part, m, colour);
}

Matrix4x4 Placed(const Vector3& at, const Quaternion& turn, const Vector3& size) {
    return Matrix4x4::TRS(at, turn, size);
}

// A flat quad from four corners, both faces drawn by the renderer.
void Quad(Mesh& into, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
          const Color& colour) {
    // One normal serves all four corners, which keeps the shading flat. The corners must run round
    // the outline: the normal comes from the edges a-b and a-d, and the split runs along a-c.
    const Vector3 n = Vector3::Cross(b - a, d - a).Normalized();
    const uint32_t i = into.AddVertex(a, n, colour);
    into.AddVertex(b, n, colour);
    into.AddVertex(c, n, colour);
    into.AddVertex(d, n, colour);
    into.AddTriangle(i, i + 1, i + 2);
    into.AddTriangle(i, i + 2, i + 3);
}

constexpr float kKickerLength = 4.2f, kKickerHeight = 1.55f, kKickerHalfWidth = 1.4f;
// The flowing water's surface over the tube's floor.
constexpr float kWaterLift = 0.08f - 0.45f;

}  // namespace

Matrix4x4 SceneryMesh::Frame::Matrix(const Vector3& at, const Vector3& size) const {
    Matrix4x4 m = Matrix4x4::identity;
    const Vector3 axes[3] = {right * size.x, up * size.y, forward * size.z};
    // Each column is a frame axis stretched by the size, so a shape's own x, y and z come out
    // along right, up and forward.
    for (int c = 0; c < 3; ++c) {
        m(0, c) = axes[c].x;
        m(1, c) = axes[c].y;
        m(2, c) = axes[c].z;
    }
    // The offset is measured in the frame's units and is not stretched by size: at x = 2 the piece
    // sits 2 along right however wide it is.
    const Vector3 p = At(at.x, at.y, at.z);
    m(0, 3) = p.x;
    m(1, 3) = p.y;
    m(2, 3) = p.z;
    return m;
}

SceneryMesh::Frame SceneryMesh::OnWater(const Slide& slide, int node, float horizontal) {
    const int last = slide.NodeCount() - 1;
    // The direction below is taken from both neighbours, so the end nodes are moved inwards. The
    // range needs a path of at least three nodes; with exactly three, every request lands on node
    // 1.
    node = std::clamp(node, 1, last - 1);
    const float lift = kWaterLift;
    Frame f;
    f.origin = SlideMesh::SurfacePoint(slide, node, horizontal, lift);
    f.forward = (SlideMesh::SurfacePoint(slide, node + 1, horizontal, lift) -
                 SlideMesh::SurfacePoint(slide, node - 1, horizontal, lift))
                    .Normalized();
    // A short step to either side gives the local direction across the curved floor, which tilts
    // as horizontal moves away from the middle.
    const Vector3 across = (SlideMesh::SurfacePoint(slide, node, horizontal + 0.05f, lift) -
                            SlideMesh::SurfacePoint(slide, node, horizontal - 0.05f, lift))
                               .Normalized();
    f.up = Vector3::Cross(f.forward, across).Normalized();
    const Vector3 centre = slide.WorldPosition(node) + slide.WorldNormal(node) * Movement::SlideHeight;
    // The cross product may point out of the tube, depending on which way horizontal runs.
    // Comparing it with the direction to the tube's middle makes up point inwards.
    if (Vector3::Dot(f.up, centre - f.origin) < 0.0f) f.up = -f.up;
    // Derived again from up and forward, so that the three axes are unit length and at right
    // angles. It may therefore run against growing horizontal, which KickerShadow has to check.
    f.right = Vector3::Cross(f.up, f.forward).Normalized();
    return f;
}

void SceneryMesh::Palm(Mesh& into, const Vector3& base, float height, float turn, float lean,
                       const TrackLook& look) {
    const Parts& p = Shared();
    const Quaternion heading = Quaternion::Euler(0.0f, turn, 0.0f);
    // A trunk of rings that bends a little further with every one.
    Vector3 at = base;
    constexpr int kRings = 5;
    const float ring = height / kRings;
    for (int k = 0; k < kRings; ++k) {
        // The bend grows evenly to the full lean at the top ring: a lean of 10 degrees gives 2, 4,
        // 6, 8 and 10.
        const Quaternion bend =
            heading * Quaternion::Euler(lean * static_cast<float>(k + 1) / kRings, 0.0f, 0.0f);
        const Vector3 step = bend * Vector3(0.0f, ring, 0.0f);
        const float r = 0.32f - 0.035f * static_cast<float>(k);
        const Color shade = Color::Lerp(look.palmTrunk, Color::white, (k % 2) * 0.12f);
        // Each ring is centred on its step and made 2% longer than it, so neighbours overlap where
        // the trunk bends. The radius shrinks from 0.32 at the foot to 0.18 at the top.
        Add(into, p.limb, Placed(at + step * 0.5f, bend, Vector3(r, ring * 1.02f, r)), shade);
        at = at + step;
    }
    // Fronds drooping all round the crown, and coconuts under them.
    for (int k = 0; k < 7; ++k) {
        // Seven turns of 51.4 degrees make 359.8, practically a full circle. Fronds tilt by 28 and
        // 36 degrees in turn, which breaks up the regular crown.
        const Quaternion frond = heading * Quaternion::Euler(0.0f, 51.4f * static_cast<float>(k), 0.0f) *
                                 Quaternion::Euler(28.0f + 8.0f * static_cast<float>(k % 2), 0.0f, 0.0f);
        const Color leaf = Color::Lerp(look.palmLeaves, Color::white, static_cast<float>(k % 3) * 0.08f);
        // A frond 4.2 long centred 2 out starts 0.1 behind the trunk's axis, so no hole opens in
        // the crown.
        Add(into, p.box, Placed(at + frond * Vector3(0.0f, -0.2f, 2.0f), frond, Vector3(0.9f, 0.08f, 4.2f)),
            leaf);
    }
    for (int k = 0; k < 3; ++k) {
        const Vector3 nut = heading * Quaternion::Euler(0.0f, 120.0f * static_cast<float>(k), 0.0f) *
                            Vector3(0.0f, -0.3f, 0.3f);
        Add(into, p.box, Placed(at + nut, heading, Vector3::one * 0.36f), Color(0.45f, 0.3f, 0.15f));
    }
}

void SceneryMesh::Umbrella(Mesh& into, const Vector3& base, const Color& colour) {
    const Parts& p = Shared();
    // The pole is 2.6 long and centred at half of that, so it stands on base. All parts use world
    // axes and stay upright on sloping ground.
    Add(into, p.limb, Placed(base + Vector3(0, 1.3f, 0), Quaternion::identity, Vector3(0.06f, 2.6f, 0.06f)),
        Color(0.95f, 0.95f, 0.95f));
    Add(into, p.cone, Placed(base + Vector3(0, 2.2f, 0), Quaternion::identity, Vector3(1.6f, 0.7f, 1.6f)),
        colour);
    Add(into, p.box,
        Placed(base + Vector3(1.2f, 0.25f, 0.4f), Quaternion::Euler(0, 20, 0), Vector3(0.8f, 0.2f, 2.0f)),
        Color(0.98f, 0.98f, 0.98f));
}

void SceneryMesh::Pool(Mesh& into, Mesh& water, const Frame& f, float width, float length,
                       const TrackLook& look) {
    const Parts& p = Shared();
    const float w = width * 0.5f, l = length * 0.5f, rim = 1.1f;
    // The rim stands a little above the water and reaches down to the ground.
    const Color edge = Color::Lerp(look.deck, Color::white, 0.5f);
    // The side walls run past both ends by a rim's width and fill the corners; the end walls span
    // just the width, so the boxes meet without overlapping. Centred at -0.2 and 1.2 high, they
    // reach from 0.8 below the water to 0.4 above it.
    Add(into, p.box, f.Matrix(Vector3(-w - rim * 0.5f, -0.2f, 0), Vector3(rim, 1.2f, length + 2 * rim)),
        edge);
    Add(into, p.box, f.Matrix(Vector3(w + rim * 0.5f, -0.2f, 0), Vector3(rim, 1.2f, length + 2 * rim)), edge);
    Add(into, p.box, f.Matrix(Vector3(0, -0.2f, -l - rim * 0.5f), Vector3(width, 1.2f, rim)), edge);
    Add(into, p.box, f.Matrix(Vector3(0, -0.2f, l + rim * 0.5f), Vector3(width, 1.2f, rim)), edge);
    // The water at the frame's height, in cells about two metres wide: deep blue in the middle, pale
    // along the walls, and rippled, its normals tipped by crossing waves so the light plays on it.
    const int columns = std::max(2, static_cast<int>(width / 2.0f)),
              rows = std::max(2, static_cast<int>(length / 2.0f));
    // At least two cells each way keep a row of vertices off the walls; with a single cell every
    // vertex would lie on a wall and the pool would be pale throughout. A width of 9 gives 4
    // columns of 2.25.
    const Color deep = Color::Lerp(look.poolWater, Color(0.02f, 0.2f, 0.45f), 0.35f);
    const Color shallow = Color::Lerp(look.poolWater, Color::white, 0.35f);
    // The mesh may already hold other pools, so this grid's indices start after their vertices.
    const uint32_t first = static_cast<uint32_t>(water.vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            const float x = -w + width * static_cast<float>(c) / static_cast<float>(columns);
            const float z = -l + length * static_cast<float>(r) / static_cast<float>(rows);
            const Vector3 at = f.At(x, 0.0f, z);
            // The surface stays flat and just the normals tip. The waves and the texture
            // coordinates use world positions, so the pattern does not depend on the pool's own
            // size or heading.
            const float tipX = 0.14f * Mathf::Sin(at.x * 0.9f + at.z * 0.4f);
            const float tipZ = 0.14f * Mathf::Cos(at.z * 0.7f - at.x * 0.3f);
            const Vector3 n = (f.up + f.right * tipX + f.forward * tipZ).Normalized();
            // Distance to the nearest wall, fully deep from 5 on: in a 10 by 20 pool the centre
            // reaches 5 and the deep colour, while a point 2.5 from a wall gets an even mix.
            const float wall = std::min(w - std::abs(x), l - std::abs(z));
            water.AddVertex(at, n, Color::Lerp(shallow, deep, std::clamp(wall / 5.0f, 0.0f, 1.0f)),
                            engine::Vector2(at.x / 7.0f, at.z / 7.0f));
        }
    const uint32_t stride = static_cast<uint32_t>(columns + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rows); ++r)
        for (uint32_t c = 0; c < static_cast<uint32_t>(columns); ++c) {
            const uint32_t i = first + r * stride + c;
            // Vertices lie row by row. With 4 columns the stride is 5, so the cell at row 1,
            // column 2 joins vertices 7, 8, 12 and 13, counted from first. Both triangles wind the
            // same way, facing up.
            water.AddTriangle(i, i + stride, i + 1);
            water.AddTriangle(i + 1, i + stride, i + stride + 1);
        }
}

void SceneryMesh::Kicker(Mesh& into, const Frame& f, const Color& colour) {
    constexpr int kSteps = 10;
    constexpr float kLength = kKickerLength, kHeight = kKickerHeight, kHalfWidth = kKickerHalfWidth;
    // The walls reach under the water, so no gap shows where the tube curves away beneath them.
    constexpr float kSink = 0.5f;
    // White rails along both edges stand above the surface: from behind, their rise shows the height.
    constexpr float kRail = 0.22f, kRailWidth = 0.16f;
    // A parabola: flat where the racers enter, 0.39 high halfway and 1.55 at the lip. t runs from
    // 0 to 1 along the ramp, and along centres its length on the frame's origin.
    auto height = [](float t) { return kHeight * t * t; };
    auto along = [](float t) { return -kLength * 0.5f + kLength * t; };
    // Shaded by its curve: normals follow the rise, and the colour brightens towards the lip.
    auto normal = [&f](float t) {
        // The derivative of height over distance, from 0 at the foot to about 0.74 at the lip.
        // Leaning the normal back by it keeps it square to the curve, so the separate steps shade
        // as one surface.
        const float slope = 2.0f * kHeight * t / kLength;
        return (f.up - f.forward * slope).Normalized();
    };
    const Color base = Color::Lerp(colour, Color::black, 0.4f),
                lip = Color::Lerp(colour, Color::white, 0.35f);
    const Color wall = Color::Lerp(colour, Color::black, 0.5f),
                front = Color::Lerp(colour, Color::black, 0.6f);
    const Color rail(0.97f, 0.97f, 0.97f), railSide(0.72f, 0.76f, 0.8f);
    // Lays one step of a band that follows the curve, raised by lift. x0 must be the smaller side
    // for the triangles to face up.
    auto strip = [&](float x0, float x1, float lift, float t0, float t1, const Color& c0, const Color& c1) {
        const Vector3 n0 = normal(t0), n1 = normal(t1);
        const uint32_t i = into.AddVertex(f.At(x0, height(t0) + lift, along(t0)), n0, c0);
        into.AddVertex(f.At(x0, height(t1) + lift, along(t1)), n1, c1);
        into.AddVertex(f.At(x1, height(t1) + lift, along(t1)), n1, c1);
        into.AddVertex(f.At(x1, height(t0) + lift, along(t0)), n0, c0);
        into.AddTriangle(i, i + 1, i + 2);
        into.AddTriangle(i, i + 2, i + 3);
    };
    const float inner = kHalfWidth - kRailWidth;
    for (int k = 0; k < kSteps; ++k) {
        const float t0 = static_cast<float>(k) / kSteps, t1 = static_cast<float>(k + 1) / kSteps;
        const float z0 = along(t0), z1 = along(t1);
        // The last step is the white lip the racers leave from.
        const bool last = k + 1 == kSteps;
        // The colour is taken at both ends of a step, so it runs on smoothly into the next until
        // the plain white one, which covers the last 0.42 of the length.
        strip(-inner, inner, 0.0f, t0, t1, last ? rail : Color::Lerp(base, lip, t0),
              last ? rail : Color::Lerp(base, lip, t1));
        for (float side : {-1.0f, 1.0f}) {
            const float out = side * kHalfWidth, in = side * inner;
            // On the left the outer edge has the smaller x, on the right the inner one; sorting
            // them gives both rails the same winding.
            strip(std::min(out, in), std::max(out, in), kRail, t0, t1, rail, rail);
            // The rail's inner face, seen over the ramp, and the outer wall down into the water.
            Quad(into, f.At(in, height(t0), z0), f.At(in, height(t1), z1), f.At(in, height(t1) + kRail, z1),
                 f.At(in, height(t0) + kRail, z0), railSide);
            Quad(into, f.At(out, -kSink, z0), f.At(out, -kSink, z1), f.At(out, height(t1) + kRail, z1),
                 f.At(out, height(t0) + kRail, z0), wall);
        }
    }
    // The face the racers fly off, and the rails' ends above it.
    const float z = kLength * 0.5f;
    // Closes the open end from below the water up to the surface height at t = 1, so both
    // constants must match what height and along give there.
    Quad(into, f.At(-kHalfWidth, -kSink, z), f.At(kHalfWidth, -kSink, z), f.At(kHalfWidth, kHeight, z),
         f.At(-kHalfWidth, kHeight, z), front);
    for (float side : {-1.0f, 1.0f})
        Quad(into, f.At(side * kHalfWidth, kHeight, z), f.At(side * inner, kHeight, z),
             f.At(side * inner, kHeight + kRail, z), f.At(side * kHalfWidth, kHeight + kRail, z), railSide);
}

void SceneryMesh::KickerShadow(Mesh& into, const Slide& slide, int node, float horizontal) {
    // Cast to the left by a light from the upper right: as wide as the ramp is high, so from behind, where
    // the chase camera sees it, the ramp's rise reads in its shadow's growth towards the lip. It lies on
    // the tube's curve, which rises away from the ramp.
    constexpr int kSteps = 6;
    const Frame f = OnWater(slide, node, horizontal);
    // Tells whether growing horizontal runs along the frame's right or against it, so that
    // negative x means the frame's left on either kind of slide.
    const float across =
        Vector3::Dot(SlideMesh::SurfacePoint(slide, node, horizontal + 0.05f, kWaterLift) -
                         SlideMesh::SurfacePoint(slide, node, horizontal - 0.05f, kWaterLift),
                     f.right) > 0.0f
            ? 1.0f
            : -1.0f;
    auto onWater = [&](float x, float z) {
        // Turns a sideways distance into a share of the circumference: 1.4 becomes about 0.244.
        // Sampling the tube there makes the shadow follow its curve, and the 0.04 along up keeps
        // it from flickering against the water.
        const Vector3 p = SlideMesh::SurfacePoint(
            slide, node, horizontal + across * x / Slide::SlideCircumference, kWaterLift);
        return p + f.forward * z + f.up * 0.04f;
    };
    // Both colours share the same red, green and blue, so the edge fades in opacity without
    // shifting in hue.
    const Color dark(0.0f, 0.06f, 0.18f, 0.45f), clear(0.0f, 0.06f, 0.18f, 0.0f);
    const uint32_t first = static_cast<uint32_t>(into.vertices.size());
    for (int k = 0; k <= kSteps; ++k) {
        const float t = static_cast<float>(k) / kSteps;
        // The width follows the kicker's own parabola: 0.1 at the foot, 0.41 halfway and 1.34 at
        // the lip.
        const float z = -kKickerLength * 0.5f + kKickerLength * t,
                    reach = 0.1f + 0.8f * kKickerHeight * t * t;
        into.AddVertex(onWater(-kKickerHalfWidth, z), f.up, dark);
        into.AddVertex(onWater(-kKickerHalfWidth - reach, z + 0.3f * reach), f.up, clear);
    }
    for (uint32_t k = 0; k < kSteps; ++k) {
        // Vertices come in pairs, the ramp's edge first and the faded edge second, so step k uses
        // its own pair and the next.
        const uint32_t i = first + 2 * k;
        into.AddTriangle(i, i + 1, i + 3);
        into.AddTriangle(i, i + 3, i + 2);
    }
}

void SceneryMesh::Arrows(Mesh& into, const Frame& f, const Color& colour) {
    // The pad lies at half this height, between water and chevrons, so that the layers do not
    // fight for the same depth.
    const float y = 0.06f;
    Quad(into, f.At(-1.1f, y * 0.5f, -1.9f), f.At(-1.1f, y * 0.5f, 1.9f), f.At(1.1f, y * 0.5f, 1.9f),
         f.At(1.1f, y * 0.5f, -1.9f), Color(0.15f, 0.2f, 0.35f));
    for (int k = 0; k < 3; ++k) {
        const float z = -1.2f + 1.2f * static_cast<float>(k);
        // A chevron: two slanted bars meeting at the tip.
        for (float sx : {-1.0f, 1.0f}) {
            const Vector3 tip = f.At(0, y, z + 0.55f), tipBack = f.At(0, y, z + 0.05f);
            const Vector3 wing = f.At(sx * 0.9f, y, z - 0.35f), wingBack = f.At(sx * 0.9f, y, z - 0.85f);
            // The bars mirror each other, so the corner order is swapped on one side; otherwise
            // one quad's normal would point down and be lit differently.
            if (sx < 0)
                Quad(into, wingBack, wing, tip, tipBack, colour);
            else
                Quad(into, tipBack, tip, wing, wingBack, colour);
        }
    }
}

void SceneryMesh::FinishGate(Mesh& into, const Slide& slide, int node, const TrackLook& look) {
    // The frame supplies just the up direction at the middle of the tube. Both posts and the
    // banner share it, so the gate leans with the slide.
    const Frame f = OnWater(slide, node, 0.0f);
    Arch(into, SlideMesh::SurfacePoint(slide, node, -1.35f, -0.45f),
         SlideMesh::SurfacePoint(slide, node, 1.35f, -0.45f), f.up, 5.5f, look);
}

void SceneryMesh::Arch(Mesh& into, const Vector3& left, const Vector3& right, const Vector3& up, float top,
                       const TrackLook& look) {
    const Parts& p = Shared();
    const float span = (right - left).Magnitude();
    for (const Vector3& foot : {left, right}) {
        // The post is 2 longer than top and its centre is lowered by 1, so it ends at top and
        // reaches 2 below its foot. For top 5.5 that is 7.5 long, hiding gaps on uneven ground.
        Add(into, p.limb,
            Placed(foot + up * (top * 0.5f - 1.0f), Quaternion::FromToRotation(Vector3::up, up),
                   Vector3(0.35f, top + 2.0f, 0.35f)),
            look.accent);
        Add(into, p.ball, Placed(foot + up * (top + 1.0f), Quaternion::identity, Vector3::one * 0.55f),
            Color::white);
    }
    // The banner: a chequered board between the posts.
    Frame banner;
    banner.origin = (left + right) * 0.5f + up * top;
    // up is used as given here and in the heights, so it must be unit length, and square to the
    // line between the feet for an unskewed board.
    banner.right = (right - left).Normalized();
    banner.up = up;
    banner.forward = Vector3::Cross(banner.right, up).Normalized();
    // Cells are about 0.6 wide, then stretched to fill the span exactly: 10 gives 16 columns of
    // 0.625.
    const int columns = std::max(4, static_cast<int>(span / 0.6f));
    constexpr int kRows = 2;
    const float cell = span / static_cast<float>(columns), rowHeight = 0.6f;
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < kRows; ++r) {
            // Offsets by half a cell give box centres. The two rows sit at -0.3 and 0.3, so the
            // board covers 0.6 to either side of top.
            const float x = -span * 0.5f + cell * (static_cast<float>(c) + 0.5f);
            const float y = rowHeight * (static_cast<float>(r) - 0.5f);
            const Color colour = (c + r) % 2 ? Color(0.1f, 0.1f, 0.12f) : Color::white;
            Add(into, p.box, banner.Matrix(Vector3(x, y, 0), Vector3(cell, rowHeight, 0.2f)), colour);
        }
    // The trims touch the board's edges at 0.6 and are slightly deeper than the cells, so they
    // stand out as a frame.
    Add(into, p.box, banner.Matrix(Vector3(0, rowHeight + 0.15f, 0), Vector3(span, 0.3f, 0.25f)),
        look.accent);
    Add(into, p.box, banner.Matrix(Vector3(0, -rowHeight - 0.15f, 0), Vector3(span, 0.3f, 0.25f)),
        look.accent);
}
