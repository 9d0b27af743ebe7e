/*
 * Builds scenery by appending scaled copies of four shared shapes, and flat quads, to a mesh the
 * caller supplies. Nothing is cleared, so successive calls gather in one mesh. Palm and Umbrella
 * stand upright in world axes from a base point, while Pool, Kicker and Arrows are laid out in a
 * Frame and so tilt with it. OnWater derives such a frame from the slide's surface, and FinishGate
 * starts from one to raise its posts and banner.
 */
#include "race/track/SceneryMesh.h"

#include <algorithm>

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

// Built at unit size, so the scale in a placing matrix sets the finished dimensions.
struct Parts {
    MeshPtr box = engine::Shapes::Box(Vector3::one, Color::white);
    MeshPtr limb = engine::Shapes::Cylinder(1.0f, 1.0f, 6, Color::white);
    MeshPtr ball = engine::Shapes::Sphere(1.0f, 4, 6, Color::white);
    MeshPtr cone = engine::Shapes::Cone(1.0f, 1.0f, 8, Color::white);
};

// The shapes are built on the first call and then shared, so nothing is made during static
// initialisation and repeated pieces cost no new source meshes.
const Parts& Shared() {
    static const Parts parts;
    return parts;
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
    // The corners must run round the outline in order, as the normal comes from the two edges
    // leaving a. All four vertices share it, which gives flat shading.
    const Vector3 n = Vector3::Cross(b - a, d - a).Normalized();
    const uint32_t i = into.AddVertex(a, n, colour);
    into.AddVertex(b, n, colour);
    into.AddVertex(c, n, colour);
    into.AddVertex(d, n, colour);
    into.AddTriangle(i, i + 1, i + 2);
    into.AddTriangle(i, i + 2, i + 3);
}

}  // namespace

// Writes the scaled axes straight into the columns and the position into the last one. The size
// does not scale the position: at (0, 0, 3) with size (2, 1, 4) puts the centre 3 along forward,
// not 12.
Matrix4x4 SceneryMesh::Frame::Matrix(const Vector3& at, const Vector3& size) const {
    Matrix4x4 m = Matrix4x4::identity;
    const Vector3 axes[3] = {right * size.x, up * size.y, forward * size.z};
    for (int c = 0; c < 3; ++c) {
        m(0, c) = axes[c].x;
        m(1, c) = axes[c].y;
        m(2, c) = axes[c].z;
    }
    const Vector3 p = At(at.x, at.y, at.z);
    m(0, 3) = p.x;
    m(1, 3) = p.y;
    m(2, 3) = p.z;
    return m;
}

SceneryMesh::Frame SceneryMesh::OnWater(const Slide& slide, int node, float horizontal) {
    const int last = slide.NodeCount() - 1;
    // Keeps a neighbour on both sides for the difference below, which takes a slide of at least
    // three nodes.
    node = std::clamp(node, 1, last - 1);
    // SurfacePoint counts lift towards the tube's middle, so this -0.37 lies 0.08 inside the
    // shell's inner wall, which SlideMesh draws at -0.45.
    constexpr float lift = 0.08f - 0.45f;
    Frame f;
    f.origin = SlideMesh::SurfacePoint(slide, node, horizontal, lift);
    // Taken from the node before to the node after, so the direction averages the bend at this
    // node.
    f.forward = (SlideMesh::SurfacePoint(slide, node + 1, horizontal, lift) -
                 SlideMesh::SurfacePoint(slide, node - 1, horizontal, lift))
                    .Normalized();
    // Two samples close on either side give the slope of the cross-section here, so a piece placed
    // up the wall leans with it.
    const Vector3 across = (SlideMesh::SurfacePoint(slide, node, horizontal + 0.05f, lift) -
                            SlideMesh::SurfacePoint(slide, node, horizontal - 0.05f, lift))
                               .Normalized();
    f.up = Vector3::Cross(f.forward, across).Normalized();
    const Vector3 centre = slide.WorldPosition(node) + slide.WorldNormal(node) * Movement::SlideHeight;
    // The sign of the cross product is not relied on: up is made to point at the middle of the
    // tube, away from the wall.
    if (Vector3::Dot(f.up, centre - f.origin) < 0.0f) f.up = -f.up;
    // Derived last, from the final up, so a flip above also turns right and the axes keep one
    // handedness.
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
        // The lean is in degrees and is reached only by the top ring: a lean of 20 gives 4, 8, 12,
        // 16 and 20.
        const Quaternion bend =
            heading * Quaternion::Euler(lean * static_cast<float>(k + 1) / kRings, 0.0f, 0.0f);
        const Vector3 step = bend * Vector3(0.0f, ring, 0.0f);
        // Tapers from 0.32 at the foot to 0.18 at the fifth ring.
        const float r = 0.32f - 0.035f * static_cast<float>(k);
        const Color shade = Color::Lerp(look.palmTrunk, Color::white, (k % 2) * 0.12f);
        // Centred half a step up from the ring's foot; the extra 2% of length overlaps the next
        // ring to cover the joint where the bend changes.
        Add(into, p.limb, Placed(at + step * 0.5f, bend, Vector3(r, ring * 1.02f, r)), shade);
        // The next ring starts where this one ends, so after the loop this point is the crown that
        // leaves and nuts hang from.
        at = at + step;
    }
    // Fronds drooping all round the crown, and coconuts under them.
    for (int k = 0; k < 7; ++k) {
        // Seven fronds at 51.4 degrees come to about a full turn; their droop alternates between
        // 28 and 36 degrees.
        const Quaternion frond = heading * Quaternion::Euler(0.0f, 51.4f * static_cast<float>(k), 0.0f) *
                                 Quaternion::Euler(28.0f + 8.0f * static_cast<float>(k % 2), 0.0f, 0.0f);
        const Color leaf = Color::Lerp(look.palmLeaves, Color::white, static_cast<float>(k % 3) * 0.08f);
        // With its centre 2 out and a length of 4.2, a frond runs from just behind the crown to
        // 4.1 out.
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
    // The pole's centre is at half its length, so it stands on the base and ends 2.6 above it.
    Add(into, p.limb, Placed(base + Vector3(0, 1.3f, 0), Quaternion::identity, Vector3(0.06f, 2.6f, 0.06f)),
        Color(0.95f, 0.95f, 0.95f));
    Add(into, p.cone, Placed(base + Vector3(0, 2.2f, 0), Quaternion::identity, Vector3(1.6f, 0.7f, 1.6f)),
        colour);
    // A low slab beside the pole, turned 20 degrees, from 0.15 to 0.35 above the base.
    Add(into, p.box,
        Placed(base + Vector3(1.2f, 0.25f, 0.4f), Quaternion::Euler(0, 20, 0), Vector3(0.8f, 0.2f, 2.0f)),
        Color(0.98f, 0.98f, 0.98f));
}

void SceneryMesh::Pool(Mesh& into, const Frame& f, float width, float length, const TrackLook& look) {
    const Parts& p = Shared();
    // Width and length measure the water alone; the rim adds 1.1 outside it on each side.
    const float w = width * 0.5f, l = length * 0.5f, rim = 1.1f;
    // Water at the frame's height; the rim stands a little above it and reaches down to the ground.
    Quad(into, f.At(-w, 0, -l), f.At(-w, 0, l), f.At(w, 0, l), f.At(w, 0, -l), look.poolWater);
    const Color edge = Color::Lerp(look.deck, Color::white, 0.5f);
    // The two side pieces run on past the ends to fill the corners, and the end pieces span only
    // the width. For a 10 by 20 pool the sides are 22.2 long and centred 5.55 out, the ends 10
    // wide and centred 10.55 out. Each reaches from 0.8 below the water to 0.4 above it.
    Add(into, p.box, f.Matrix(Vector3(-w - rim * 0.5f, -0.2f, 0), Vector3(rim, 1.2f, length + 2 * rim)),
        edge);
    Add(into, p.box, f.Matrix(Vector3(w + rim * 0.5f, -0.2f, 0), Vector3(rim, 1.2f, length + 2 * rim)), edge);
    Add(into, p.box, f.Matrix(Vector3(0, -0.2f, -l - rim * 0.5f), Vector3(width, 1.2f, rim)), edge);
    Add(into, p.box, f.Matrix(Vector3(0, -0.2f, l + rim * 0.5f), Vector3(width, 1.2f, rim)), edge);
    // A paler band of shallow water along the walls.
    const float band = std::min(w, l) * 0.12f;
    const Color shallow = Color::Lerp(look.poolWater, Color::white, 0.35f);
    // Raised slightly so the bands do not lie in the same plane as the water and flicker against
    // it.
    const float y = 0.02f;
    Quad(into, f.At(-w, y, -l), f.At(-w, y, l), f.At(-w + band, y, l), f.At(-w + band, y, -l), shallow);
    Quad(into, f.At(w - band, y, -l), f.At(w - band, y, l), f.At(w, y, l), f.At(w, y, -l), shallow);
}

// The frame's origin is the middle of the footprint, which reaches 1.8 before and behind it. Eight
// slices of 0.45 approximate the curve, and no underside is made.
void SceneryMesh::Kicker(Mesh& into, const Frame& f, const Color& colour) {
    constexpr int kSteps = 8;
    constexpr float kLength = 3.6f, kHeight = 1.2f, kHalfWidth = 1.35f;
    // The square makes the entry level and the far end steepest: halfway along, the height is 0.3
    // of the final 1.2.
    auto height = [](float t) { return kHeight * t * t; };
    const Color side = Color::Lerp(colour, Color::black, 0.3f);
    for (int k = 0; k < kSteps; ++k) {
        const float t0 = static_cast<float>(k) / kSteps, t1 = static_cast<float>(k + 1) / kSteps;
        const float z0 = -kLength * 0.5f + kLength * t0, z1 = -kLength * 0.5f + kLength * t1;
        // Bands of the ramp's colour and white, so its curve shows.
        const Color top = k % 2 ? Color::white : colour;
        Quad(into, f.At(-kHalfWidth, height(t0), z0), f.At(-kHalfWidth, height(t1), z1),
             f.At(kHalfWidth, height(t1), z1), f.At(kHalfWidth, height(t0), z0), top);
        // Each slice fills both walls from the ground line up to the curve.
        for (float x : {-kHalfWidth, kHalfWidth})
            Quad(into, f.At(x, 0, z0), f.At(x, 0, z1), f.At(x, height(t1), z1), f.At(x, height(t0), z0),
                 side);
    }
    // Closes the tall end, which the slices leave open.
    const float z = kLength * 0.5f;
    Quad(into, f.At(-kHalfWidth, 0, z), f.At(kHalfWidth, 0, z), f.At(kHalfWidth, kHeight, z),
         f.At(-kHalfWidth, kHeight, z), side);
}

void SceneryMesh::Arrows(Mesh& into, const Frame& f, const Color& colour) {
    // The pad lies at half this height, so pad and chevrons keep apart in depth.
    const float y = 0.06f;
    Quad(into, f.At(-1.1f, y * 0.5f, -1.9f), f.At(-1.1f, y * 0.5f, 1.9f), f.At(1.1f, y * 0.5f, 1.9f),
         f.At(1.1f, y * 0.5f, -1.9f), Color(0.15f, 0.2f, 0.35f));
    for (int k = 0; k < 3; ++k) {
        // Chevrons are centred on -1.2, 0 and 1.2, each tip 0.9 ahead of its wings.
        const float z = -1.2f + 1.2f * static_cast<float>(k);
        // A chevron: two slanted bars meeting at the tip.
        for (float sx : {-1.0f, 1.0f}) {
            const Vector3 tip = f.At(0, y, z + 0.55f), tipBack = f.At(0, y, z + 0.05f);
            const Vector3 wing = f.At(sx * 0.9f, y, z - 0.35f), wingBack = f.At(sx * 0.9f, y, z - 0.85f);
            // The corner order is mirrored with the side; otherwise the normal of one bar would
            // point down into the pad.
            if (sx < 0)
                Quad(into, wingBack, wing, tip, tipBack, colour);
            else
                Quad(into, tipBack, tip, wing, wingBack, colour);
        }
    }
}

// The node must be a valid index: OnWater clamps its own copy, but the post positions use it as
// given.
void SceneryMesh::FinishGate(Mesh& into, const Slide& slide, int node, const TrackLook& look) {
    const Parts& p = Shared();
    const Frame f = OnWater(slide, node, 0.0f);
    const Vector3 left = SlideMesh::SurfacePoint(slide, node, -1.35f, -0.45f),
                  right = SlideMesh::SurfacePoint(slide, node, 1.35f, -0.45f);
    const float span = (right - left).Magnitude();
    const float top = 5.5f;
    for (const Vector3& foot : {left, right}) {
        // The post is 7.5 long and centred 1.75 up, so it runs from 2 below the foot, hiding its
        // end, to 5.5 above, the height of the banner's middle. It leans with the slide's up.
        Add(into, p.limb,
            Placed(foot + f.up * (top * 0.5f - 1.0f), Quaternion::FromToRotation(Vector3::up, f.up),
                   Vector3(0.35f, top + 2.0f, 0.35f)),
            look.accent);
        Add(into, p.ball, Placed(foot + f.up * (top + 1.0f), Quaternion::identity, Vector3::one * 0.55f),
            Color::white);
    }
    // The banner: a chequered board between the posts.
    const Vector3 centre = (left + right) * 0.5f + f.up * top;
    Frame banner = f;
    banner.origin = centre;
    // Taken from post to post, so the board meets both even where their line differs from the
    // frame's right.
    banner.right = (right - left).Normalized();
    constexpr int kColumns = 10, kRows = 2;
    const float cell = span / kColumns, rowHeight = 0.6f;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            // Cell centres, symmetrical about the middle: a span of 10 gives -4.5 to 4.5.
            const float x = -span * 0.5f + cell * (static_cast<float>(c) + 0.5f);
            const float y = rowHeight * (static_cast<float>(r) - 0.5f);
            const Color colour = (c + r) % 2 ? Color(0.1f, 0.1f, 0.12f) : Color::white;
            Add(into, p.box, banner.Matrix(Vector3(x, y, 0), Vector3(cell, rowHeight, 0.2f)), colour);
        }
    // The rows fill 0.6 either way from the middle, so bars 0.3 thick centred at 0.75 sit flush
    // against them.
    Add(into, p.box, banner.Matrix(Vector3(0, rowHeight + 0.15f, 0), Vector3(span, 0.3f, 0.25f)),
        look.accent);
    Add(into, p.box, banner.Matrix(Vector3(0, -rowHeight - 0.15f, 0), Vector3(span, 0.3f, 0.25f)),
        look.accent);
}
