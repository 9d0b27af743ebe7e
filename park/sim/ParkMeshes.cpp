/*
 * Builds the park's meshes in code from coloured boxes, columns, cones, spheres and a few
 * hand-made surfaces. Most builders start with an empty mesh and merge parts into it through
 * Append, which moves, turns and scales a part and renumbers its indices. Smooth and CatmullRom
 * turn a slide's few path points into a fine line for the tube. The builders keep no state, so a
 * changed level or layout means building the mesh again.
 */
#include "park/sim/ParkMeshes.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace {

using engine::Color;
using engine::Mesh;
using engine::MeshPtr;
using engine::Vector3;
namespace Shapes = engine::Shapes;

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 just shape its direction there.
// Neighbouring pieces share that direction, so they join without a kink.
engine::Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                           float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// Each leg adds its start and the steps after it, but not its end, which is the start of the next
// leg; the last point is added once at the close. Three points with 6 steps give 13. The list must
// not be empty.
std::vector<Vector3> Smooth(const std::vector<Vector3>& points, int steps) {
    std::vector<Vector3> out;
    const size_t n = points.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // The first and last legs lack an outer neighbour, so the end point stands in for it.
        const Vector3& p0 = points[i == 0 ? 0 : i - 1];
        const Vector3& p3 = points[i + 2 < n ? i + 2 : n - 1];
        for (int s = 0; s < steps; ++s)
            out.push_back(CatmullRom(p0, points[i], points[i + 1], p3, static_cast<float>(s) / steps));
    }
    out.push_back(points.back());
    return out;
}

// An upright cylinder standing on y = 0 (the engine's is centred).
MeshPtr Column(float radius, float height, int segments, const Color& color) {
    auto mesh = std::make_shared<Mesh>();
    // Raised by half its height, so that the foot comes to rest on y = 0.
    ParkMeshes::Append(*mesh, *Shapes::Cylinder(radius, height, segments, color),
                       {0.0f, height * 0.5f, 0.0f});
    // A flat square over the upper end, a little narrower than the diameter; the foot gets none,
    // as it normally stands on something.
    ParkMeshes::Append(*mesh, *Shapes::Quad(radius * 1.9f, radius * 1.9f, color), {0.0f, height, 0.0f});
    return mesh;
}

// Factors above 1 brighten. Nothing is clamped here, so 0.96 * 1.05 gives 1.008. Alpha stays as it
// was.
Color Shade(const Color& c, float k) {
    return Color(c.r * k, c.g * k, c.b * k, c.a);
}

}  // namespace

// A vertex is scaled first, then turned about the vertical axis, then moved, so the offset is in
// the target's units and is not scaled. Normals are turned but not scaled.
void ParkMeshes::Append(Mesh& into, const Mesh& part, const Vector3& offset, float yawDegrees,
                        const Vector3& scale) {
    const engine::Quaternion turn = engine::Quaternion::Euler(0.0f, yawDegrees, 0.0f);
    // Taken before any vertex is added: with 10 vertices already present, the part's index 2
    // becomes 12.
    const auto base = static_cast<uint32_t>(into.vertices.size());
    for (size_t i = 0; i < part.vertices.size(); ++i) {
        // A part may come without colours or normals; white and straight up fill the gaps.
        const Color color = i < part.colors.size() ? part.colors[i] : Color::white;
        const Vector3 normal = i < part.normals.size() ? turn * part.normals[i] : Vector3::up;
        into.AddVertex(offset + turn * Vector3::Scale(part.vertices[i], scale), normal, color);
    }
    for (uint32_t index : part.indices)
        into.indices.push_back(base + index);
}

// A cone standing on y = 0 with an open underside.
MeshPtr ParkMeshes::Cone(float radius, float height, int segments, const Color& color) {
    auto mesh = std::make_shared<Mesh>();
    const uint32_t tip = mesh->AddVertex({0.0f, height, 0.0f}, Vector3::up, color);
    // Runs one step past the last segment, so the first rim point occurs twice. The last triangle
    // can then use tip + 2 + i like the others, without wrapping round.
    for (int i = 0; i <= segments; ++i) {
        const float a = engine::Mathf::PI * 2.0f * static_cast<float>(i) / static_cast<float>(segments);
        const Vector3 rim(std::cos(a) * radius, 0.0f, std::sin(a) * radius);
        // The normals lean upwards by a fixed share of the radius, whatever the cone's height.
        mesh->AddVertex(rim, Vector3(rim.x, radius * 0.5f, rim.z).Normalized(), color);
    }
    for (int i = 0; i < segments; ++i)
        mesh->AddTriangle(tip, tip + 1 + static_cast<uint32_t>(i), tip + 2 + static_cast<uint32_t>(i));
    return mesh;
}

// The parts overlap a little so no gaps show: legs reach 0.45, shorts run from 0.42 to 0.67, the
// shirt from 0.62 to 1.07, and the head starts at 1.08.
MeshPtr ParkMeshes::Visitor(const Color& shirt, const Color& shorts, const Color& skin) {
    auto mesh = std::make_shared<Mesh>();
    Append(*mesh, *Column(0.09f, 0.45f, 8, skin), {-0.11f, 0.0f, 0.0f});
    Append(*mesh, *Column(0.09f, 0.45f, 8, skin), {0.11f, 0.0f, 0.0f});
    Append(*mesh, *Column(0.23f, 0.25f, 10, shorts), {0.0f, 0.42f, 0.0f});
    Append(*mesh, *Column(0.24f, 0.45f, 10, shirt), {0.0f, 0.62f, 0.0f});
    Append(*mesh, *Shapes::Sphere(0.2f, 8, 10, skin), {0.0f, 1.28f, 0.0f});
    // A dark strip that pokes out of the head towards +z, which makes +z the way the figure faces.
    Append(*mesh, *Shapes::Box({0.16f, 0.06f, 0.08f}, Shade(skin, 0.6f)), {0.0f, 1.3f, 0.18f});
    return mesh;
}

// An open half pipe hung below the path. A path with fewer than two points has no direction and
// gives an empty mesh.
MeshPtr ParkMeshes::SlideTube(const std::vector<Vector3>& path, const Color& color) {
    auto mesh = std::make_shared<Mesh>();
    if (path.size() < 2) return mesh;
    const std::vector<Vector3> line = Smooth(path, 6);
    constexpr int kAround = 9;
    constexpr float kRadius = 0.55f;
    const Color inner = Shade(color, 1.08f), water(0.55f, 0.85f, 1.0f, 1.0f);
    // Used until a section with a horizontal direction is met, in case the path begins straight
    // down.
    Vector3 side = Vector3::right;
    for (size_t i = 0; i < line.size(); ++i) {
        // The direction runs from the point before to the point after; at the two ends the point
        // itself replaces the missing one.
        const Vector3 ahead = (line[i + 1 < line.size() ? i + 1 : i] - line[i > 0 ? i - 1 : 0]).Normalized();
        const Vector3 flat = Vector3::Cross(Vector3::up, ahead).Normalized();
        // On a vertical stretch the cross product vanishes. Keeping the side of the previous row
        // stops the pipe from collapsing there.
        if (flat.SqrMagnitude() > 0.0f) side = flat;
        const Vector3 up = Vector3::Cross(ahead, side).Normalized();
        for (int k = 0; k <= kAround; ++k) {
            // A half circle below the path line, from one lip to the other.
            const float a = engine::Mathf::PI * static_cast<float>(k) / kAround;
            // An angle of 0 points to one lip, 90 degrees straight down and 180 degrees to the
            // other lip.
            const Vector3 n = side * std::cos(a) - up * std::sin(a);
            const bool middle = k >= 3 && k <= kAround - 3;
            // The normals point inwards, as the pipe is lit and seen from inside. Columns 3 to 6
            // of 0 to 9 carry the water colour, and the rest alternate between two shades.
            mesh->AddVertex(line[i] + n * kRadius, n * -1.0f, middle ? water : (k % 2 ? inner : color));
        }
        if (i == 0) continue;
        // A row has 10 vertices, so row 2 starts at 20 and the one before at 10. This holds while
        // the mesh contains nothing but rows, which is why the posts are appended after the loop.
        const auto row = static_cast<uint32_t>(i * (kAround + 1)), prev = row - (kAround + 1);
        for (uint32_t k = 0; k < kAround; ++k) {
            mesh->AddTriangle(prev + k, row + k, row + k + 1);
            mesh->AddTriangle(prev + k, row + k + 1, prev + k + 1);
        }
    }
    // Posts every few points, down to the ground.
    const Color post(0.92f, 0.92f, 0.9f, 1.0f);
    // Takes points 3, 10, 17 and so on, and keeps three points clear of the far end.
    for (size_t i = 3; i + 3 < line.size(); i += 7) {
        const float h = line[i].y - kRadius;
        // The post ends at the pipe's lowest edge. A path point at y 1 leaves just 0.45 and gets
        // no post; one at y 3 gets a post of 2.45.
        if (h < 0.6f) continue;
        Append(*mesh, *Column(0.09f, h, 6, post), {line[i].x, 0.0f, line[i].z});
    }
    return mesh;
}

MeshPtr ParkMeshes::Ground(const std::vector<ParkLayout::Floor>& floor, const Color& ground,
                           const Color& path, const ParkLayout& layout) {
    auto mesh = std::make_shared<Mesh>();
    // The slabs are 0.2 thick and centred at -0.1, so their tops lie at y = 0, where the other
    // meshes stand.
    for (size_t i = 0; i < floor.size(); ++i) {
        const ParkLayout::Floor& f = floor[i];
        const float w = f.maxX - f.minX, d = f.maxZ - f.minZ;
        Append(*mesh, *Shapes::Box({w, 0.2f, d}, i == 0 ? ground : path),
               {(f.minX + f.maxX) * 0.5f, -0.1f, (f.minZ + f.maxZ) * 0.5f});
    }
    // The paved walk from the gate to the lobby and along the line.
    const Vector3 e = layout.lobbyEntrance, s = layout.spawnPoint;
    // Three strips whose tops lie at 0.02, just above the floor. This one runs across, 4 units in
    // front of the lobby entrance: from x 0 to x 10 it is 12 long, one unit over at each end.
    Append(*mesh, *Shapes::Box({std::abs(e.x - s.x) + 2.0f, 0.02f, 2.4f}, path),
           {(e.x + s.x) * 0.5f, 0.01f, e.z - 4.0f});
    // Leads from the cross strip to the entrance and one unit beyond it.
    Append(*mesh, *Shapes::Box({2.4f, 0.02f, 6.0f}, path), {e.x, 0.01f, e.z - 2.0f});
    // Joins the cross strip to the spawn point; the extra length makes the two overlap at the
    // corner.
    Append(*mesh, *Shapes::Box({2.4f, 0.02f, std::abs(e.z - 4.0f - s.z) + 1.0f}, path),
           {s.x, 0.01f, (e.z - 4.0f + s.z) * 0.5f});
    return mesh;
}

MeshPtr ParkMeshes::PoolBasin(const Vector3& size) {
    auto mesh = std::make_shared<Mesh>();
    const Color rim(0.96f, 0.96f, 0.93f, 1.0f), tile(0.35f, 0.7f, 0.9f, 1.0f);
    const float w = size.x, d = size.z, h = size.y, t = 0.6f;
    Append(*mesh, *Shapes::Box({w, 0.05f, d}, tile), {0.0f, -h + 0.02f, 0.0f});
    // These two walls are longer by both thicknesses and so fill the corners; the other two fit
    // between them.
    Append(*mesh, *Shapes::Box({w + 2 * t, h, t}, rim), {0.0f, 0.0f, -d * 0.5f - t * 0.5f});
    Append(*mesh, *Shapes::Box({w + 2 * t, h, t}, rim), {0.0f, 0.0f, d * 0.5f + t * 0.5f});
    Append(*mesh, *Shapes::Box({t, h, d}, rim), {-w * 0.5f - t * 0.5f, 0.0f, 0.0f});
    Append(*mesh, *Shapes::Box({t, h, d}, rim), {w * 0.5f + t * 0.5f, 0.0f, 0.0f});
    return mesh;
}

MeshPtr ParkMeshes::PoolWater(const Vector3& size, const Color& color) {
    // The water's alpha is set here, so the alpha of the given colour has no effect.
    return Shapes::Quad(size.x, size.z, Color(color.r, color.g, color.b, 0.85f));
}

// A flat grid centred on the origin, made of cells so the surface has vertices between its edges.
// Size 100 with 4 cells gives steps of 25, 25 vertices and 32 triangles. The cell count is a
// divisor and must be at least 1.
MeshPtr ParkMeshes::Sea(float size, int cells, const Color& color) {
    auto mesh = std::make_shared<Mesh>();
    const float step = size / static_cast<float>(cells), half = size * 0.5f;
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j)
            mesh->AddVertex(
                {-half + step * static_cast<float>(j), 0.0f, -half + step * static_cast<float>(i)},
                Vector3::up, color, {static_cast<float>(j) * 3.0f, static_cast<float>(i) * 3.0f});
    // A row holds one vertex more than there are cells, so the vertex above a is a + row.
    const auto row = static_cast<uint32_t>(cells + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(cells); ++i)
        for (uint32_t j = 0; j < static_cast<uint32_t>(cells); ++j) {
            const uint32_t a = i * row + j;
            mesh->AddTriangle(a, a + row + 1, a + 1);
            mesh->AddTriangle(a, a + row, a + row + 1);
        }
    return mesh;
}

MeshPtr ParkMeshes::Lobby(const Vector3& size, const Color& color) {
    // An open yard, so the visitors waiting inside stay in view: a tiled floor, a low fence with a gap
    // at the front where the line comes in, and a shelter along the back.
    auto mesh = std::make_shared<Mesh>();
    // The box is centred on the mesh's origin, so the floor lies half a height below it; the
    // heights that follow are added to this level.
    const float hx = size.x * 0.5f, hz = size.z * 0.5f, ground = -size.y * 0.5f;
    const Color tile(0.96f, 0.93f, 0.85f, 1.0f), rail = Shade(color, 0.85f), white(0.98f, 0.98f, 0.95f, 1.0f);
    Append(*mesh, *Shapes::Box({size.x, 0.06f, size.z}, tile), {0.0f, ground + 0.03f, 0.0f});
    const float h = 0.7f;
    // Draws one straight stretch with a top rail and posts. The rail lies along x or z, whichever
    // the ends differ more in, so stretches must follow an axis.
    auto fence = [&](float x0, float z0, float x1, float z1) {
        const float len = std::sqrt((x1 - x0) * (x1 - x0) + (z1 - z0) * (z1 - z0));
        const bool alongX = std::abs(x1 - x0) > std::abs(z1 - z0);
        const Vector3 mid((x0 + x1) * 0.5f, ground + h, (z0 + z1) * 0.5f);
        Append(*mesh, *Shapes::Box(alongX ? Vector3(len, 0.12f, 0.12f) : Vector3(0.12f, 0.12f, len), rail),
               mid);
        // Posts stand about 0.9 apart and at both ends: a length of 3 gives three spaces and four
        // posts. The minimum of 1 keeps both end posts on a short stretch and avoids dividing by
        // zero.
        for (int i = 0, n = std::max(1, static_cast<int>(len / 0.9f)); i <= n; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(n);
            Append(*mesh, *Column(0.06f, h, 6, white), {x0 + (x1 - x0) * t, ground, z0 + (z1 - z0) * t});
        }
    };
    // Half the opening: the two front stretches stop 0.9 either side of the middle, leaving 1.8 to
    // walk through.
    const float gap = 0.9f;
    fence(-hx, -hz, -gap, -hz);
    fence(gap, -hz, hx, -hz);
    fence(-hx, -hz, -hx, hz);
    fence(hx, -hz, hx, hz);
    fence(-hx, hz, hx, hz);
    // The shelter: posts, a striped roof and a sign board over the entrance.
    const float roof = size.y;
    for (float x : {-hx + 0.2f, hx - 0.2f})
        Append(*mesh, *Column(0.1f, roof, 6, white), {x, ground, hz - 0.3f});
    // Six strips side by side fill the width. With a width of 6 each is 1 wide, and the centres
    // run from -2.5 to 2.5.
    for (int i = 0; i < 6; ++i)
        Append(*mesh,
               *Shapes::Box({size.x / 6.0f, 0.14f, 1.4f}, i % 2 ? white : Color(0.95f, 0.3f, 0.3f, 1.0f)),
               {-hx + size.x / 12.0f + size.x / 6.0f * static_cast<float>(i), ground + roof, hz - 0.6f});
    // These posts stand just outside the opening and carry the sign, high enough to leave the way
    // in free.
    for (float x : {-gap - 0.1f, gap + 0.1f})
        Append(*mesh, *Column(0.08f, 2.4f, 6, white), {x, ground, -hz});
    Append(*mesh, *Shapes::Box({2.4f, 0.5f, 0.12f}, color), {0.0f, ground + 2.4f, -hz});
    return mesh;
}

MeshPtr ParkMeshes::Tower(float width, float height, const Color& color) {
    auto mesh = std::make_shared<Mesh>();
    const Color post(0.9f, 0.9f, 0.88f, 1.0f);
    // The posts are set in slightly, so they stay under the edges of the decks.
    const float h = width * 0.5f - 0.12f;
    for (float x : {-h, h})
        for (float z : {-h, h})
            Append(*mesh, *Column(0.14f, height, 6, post), {x, 0.0f, z});
    // Decks at steps of 1.2 below the platform: a tower 5 high has them at 1.2, 2.4, 3.6 and 4.8.
    for (float y = 1.2f; y < height; y += 1.2f)
        Append(*mesh, *Shapes::Box({width, 0.12f, width}, Shade(color, 0.9f)), {0.0f, y, 0.0f});
    Append(*mesh, *Shapes::Box({width + 0.4f, 0.25f, width + 0.4f}, color), {0.0f, height, 0.0f});
    // A striped canopy and a flag over the platform.
    for (int i = 0; i < 4; ++i)
        Append(
            *mesh,
            *Shapes::Box({(width + 0.2f) / 4.0f, 0.12f, width + 0.2f},
                         i % 2 ? Color(0.98f, 0.98f, 0.95f, 1.0f) : Color(0.95f, 0.35f, 0.3f, 1.0f)),
            {-(width + 0.2f) * 0.375f + (width + 0.2f) * 0.25f * static_cast<float>(i), height + 1.6f, 0.0f});
    Append(*mesh, *Column(0.04f, 1.0f, 4, post), {0.0f, height + 1.6f, 0.0f});
    Append(*mesh, *Shapes::Box({0.6f, 0.35f, 0.04f}, Color(1.0f, 0.85f, 0.2f, 1.0f)),
           {0.3f, height + 2.4f, 0.0f});
    // Short posts in line with the lower ones, from the platform up to the canopy 1.6 above it.
    for (float x : {-h, h})
        for (float z : {-h, h})
            Append(*mesh, *Column(0.06f, 1.6f, 4, post), {x, height, z});
    return mesh;
}

namespace {

// A pennant on a short pole, standing on y = 0, flying towards +x.
void Pennant(Mesh& into, const Vector3& at, const Color& colour, float yaw) {
    // The pole is appended without the yaw, since turning it about its own axis would hardly show;
    // just the flag takes it.
    ParkMeshes::Append(into, *Column(0.04f, 1.0f, 4, Color(0.92f, 0.92f, 0.9f, 1.0f)), at);
    auto flag = std::make_shared<Mesh>();
    const uint32_t a = flag->AddVertex({0.0f, 1.0f, 0.0f}, Vector3::forward, colour);
    const uint32_t b = flag->AddVertex({0.0f, 0.55f, 0.0f}, Vector3::forward, colour);
    // The tip lies 0.7 out from the pole, about midway between the two corners on it, in a darker
    // shade.
    const uint32_t c = flag->AddVertex({0.7f, 0.78f, 0.0f}, Vector3::forward, Shade(colour, 0.85f));
    flag->AddTriangle(a, b, c);
    ParkMeshes::Append(into, *flag, at, yaw);
}

}  // namespace

// Each of the three levels drives its own part: the keep, the towers and the pennants on the
// walls. The pennant rings have 15 places for the lobby and frequency levels, so higher levels
// would put pennants on top of earlier ones. A level of zero adds none.
MeshPtr ParkMeshes::Castle(const ParkLayout::Box& castle, int lobbyLevel, int queueLevel,
                           int frequencyLevel) {
    auto mesh = std::make_shared<Mesh>();
    const Vector3& size = castle.size;
    const Color& color = castle.color;
    const Color roof = castle.roof, dark = Shade(color, 0.4f);
    const Color blue(0.2f, 0.5f, 0.95f, 1.0f), red(0.95f, 0.25f, 0.25f, 1.0f),
        green(0.25f, 0.8f, 0.35f, 1.0f);
    // Half the walls' extent, as they take up 0.84 of the box; towers and battlements are placed
    // on these lines.
    const float h = size.y, hx = size.x * 0.42f, hz = size.z * 0.42f;
    // Curtain walls with battlements.
    const float wall = h * 0.42f;
    Append(*mesh, *Shapes::Box({size.x * 0.84f, wall, size.z * 0.84f}, color), {0.0f, wall * 0.5f, 0.0f});
    for (int i = 0; i < 7; ++i) {
        // Spreads seven battlements from -1 to 1 in steps of a third, so the outer ones sit at the
        // corners.
        const float t = -1.0f + 2.0f * static_cast<float>(i) / 6.0f;
        for (float z : {-hz, hz})
            Append(*mesh, *Shapes::Box({0.35f, 0.35f, 0.3f}, Shade(color, 1.05f)), {t * hx, wall + 0.17f, z});
        for (float x : {-hx, hx})
            Append(*mesh, *Shapes::Box({0.3f, 0.35f, 0.35f}, Shade(color, 1.05f)), {x, wall + 0.17f, t * hz});
    }
    // Towers: four at the corners, rising with the line's level; two more at the sides from level 6 and
    // one at the back from level 11.
    const float tower = h * (0.56f + 0.025f * static_cast<float>(queueLevel));
    // The four corners must stay first: the size factor and the pennants below both count on it.
    // With a height of 10 and a queue level of 6, these towers are 7.1 high.
    std::vector<Vector3> towers = {{-hx, 0.0f, -hz}, {hx, 0.0f, -hz}, {-hx, 0.0f, hz}, {hx, 0.0f, hz}};
    if (queueLevel >= 6) towers.insert(towers.end(), {{-hx, 0.0f, 0.0f}, {hx, 0.0f, 0.0f}});
    if (queueLevel >= 11) towers.push_back({0.0f, 0.0f, hz});
    for (size_t i = 0; i < towers.size(); ++i) {
        // The added towers are 85% of the corner ones in height and width, so the corners stay
        // dominant.
        const float k = i < 4 ? 1.0f : 0.85f;
        Append(*mesh, *Column(0.65f * k, tower * k, 10, Shade(color, 1.05f)), towers[i]);
        Append(*mesh, *Cone(0.9f * k, 1.3f * k, 10, roof), towers[i] + Vector3(0.0f, tower * k, 0.0f));
    }
    // The keep in the middle grows with the lobby.
    const float keep = h * (0.66f + 0.033f * static_cast<float>(lobbyLevel));
    // The keep also widens slightly: at height 10, lobby level 10 gives it a height of 9.9 and a
    // radius of 1.15.
    const float keepRadius = 1.0f + 0.015f * static_cast<float>(lobbyLevel);
    Append(*mesh, *Column(keepRadius, keep, 12, Shade(color, 0.95f)), Vector3::zero);
    Append(*mesh, *Cone(keepRadius * 1.3f, 1.6f, 12, roof), {0.0f, keep, 0.0f});
    // The door lies on the outside of the front wall, pushed out by half its thickness so that the
    // wall does not swallow it. The front is the -z side.
    Append(*mesh, *Shapes::Box({1.2f, 1.6f, 0.1f}, dark), {0.0f, 0.8f, -size.z * 0.42f - 0.05f});
    for (int w = 0; w < 3; ++w)
        Append(*mesh, *Shapes::Box({0.3f, 0.45f, 0.06f}, dark),
               {0.0f, keep * (0.45f + 0.17f * static_cast<float>(w)), -keepRadius - 0.02f});
    // A pennant for every level: blue round the keep's roof, red on the towers, green along the walls.
    for (int i = 0; i < lobbyLevel; ++i) {
        // The circle has 15 places of 24 degrees, and the half step puts the first 12 degrees off
        // the front.
        const float a = engine::Mathf::PI * 2.0f * (static_cast<float>(i) + 0.5f) / 15.0f;
        Pennant(*mesh, {std::sin(a) * keepRadius * 1.1f, keep - 0.3f, -std::cos(a) * keepRadius * 1.1f}, blue,
                0.0f);
    }
    for (int i = 0; i < queueLevel; ++i) {
        // Deals the pennants round the four corner towers in turn. Number 5 goes to tower 1 in the
        // second round, where the angle has moved on by a quarter turn, so pennants on one tower
        // stand apart.
        const Vector3& t = towers[static_cast<size_t>(i) % 4];
        const float a = engine::Mathf::PI * 0.5f * static_cast<float>(i / 4) + 0.6f;
        Pennant(*mesh, t + Vector3(std::sin(a) * 0.7f, tower - 0.35f, -std::cos(a) * 0.7f), red, 0.0f);
    }
    for (int i = 0; i < frequencyLevel; ++i) {
        // Round the walls' top, starting at the front.
        const float perimeter = 4.0f * (hx + hz), along = perimeter * (static_cast<float>(i) + 0.5f) / 15.0f;
        Vector3 at;
        // Walks the distance along the front, the right side, the back and the left side. With hx
        // 4 and hz 3 the way round is 28: pennant 0 at 0.93 stands on the front at x -3.07, and
        // pennant 5 at 10.27 is 2.27 along the right side.
        if (along < 2.0f * hx)
            at = {-hx + along, wall + 0.35f, -hz};
        else if (along < 2.0f * hx + 2.0f * hz)
            at = {hx, wall + 0.35f, -hz + (along - 2.0f * hx)};
        else if (along < 4.0f * hx + 2.0f * hz)
            at = {hx - (along - 2.0f * hx - 2.0f * hz), wall + 0.35f, hz};
        else
            at = {-hx, wall + 0.35f, hz - (along - 4.0f * hx - 2.0f * hz)};
        Pennant(*mesh, at, green, 0.0f);
    }
    return mesh;
}

// The kind picks the shape, and a kind not listed here becomes a plain block with a white roof
// slab. The mesh is centred on the box, so the parts are built up from the level half a height
// below.
MeshPtr ParkMeshes::Building(const ParkLayout::Box& box) {
    auto mesh = std::make_shared<Mesh>();
    const Vector3 size = box.size;
    const float ground = -size.y * 0.5f;
    const Color white(0.98f, 0.98f, 0.95f, 1.0f);
    if (box.kind == "gate") {
        // Two pillars with a beam across, and over the beam the board that carries the park's name.
        const float post = 0.35f, pillar = size.y - 1.3f;
        // The pillars are set in by their own radius, so their outer sides stay within the width
        // of the box.
        for (float x : {-size.x * 0.5f + post, size.x * 0.5f - post}) {
            Append(*mesh, *Column(post, pillar, 10, box.color), {x, ground, 0.0f});
            Append(*mesh, *Shapes::Sphere(post * 1.25f, 6, 10, white), {x, ground + pillar + 0.15f, 0.0f});
        }
        Append(*mesh, *Shapes::Box({size.x, 0.5f, 0.35f}, Shade(box.color, 0.8f)),
               {0.0f, ground + pillar - 0.3f, 0.0f});
        // The board reaches down to just below the beam's top edge, so no gap shows between them.
        Append(*mesh, *Shapes::Box({size.x + 0.4f, 1.6f, 0.25f}, Shade(box.color, 0.55f)),
               {0.0f, ground + size.y - 0.62f, 0.0f});
        return mesh;
    }
    if (box.kind == "volcano") {
        // A rocky cone with a glowing crater and a plume of smoke.
        const Color lava(1.0f, 0.45f, 0.1f, 1.0f), smoke(0.75f, 0.72f, 0.7f, 1.0f);
        const float r = std::max(size.x, size.z) * 0.55f;
        Append(*mesh, *Cone(r, size.y, 12, box.color), {0.0f, ground, 0.0f});
        // At 72% of the height the rock has narrowed to 0.28 of its radius, while the lava starts
        // at 0.35. It therefore shows outside the rock, and its tip rises 2% above the peak.
        Append(*mesh, *Cone(r * 0.35f, size.y * 0.3f, 10, lava), {0.0f, ground + size.y * 0.72f, 0.0f});
        // Each puff is larger, higher and further along x than the one before, which makes the
        // smoke look as if it drifts.
        for (int i = 0; i < 3; ++i)
            Append(
                *mesh, *Shapes::Sphere(0.5f + 0.25f * static_cast<float>(i), 6, 8, smoke),
                {0.3f * static_cast<float>(i), ground + size.y + 0.6f + 0.9f * static_cast<float>(i), 0.0f});
        return mesh;
    }
    if (box.kind == "kiosk") {
        // A snack stand: a counter under a striped awning.
        Append(*mesh, *Shapes::Box({size.x, size.y * 0.55f, size.z}, box.color),
               {0.0f, ground + size.y * 0.275f, 0.0f});
        Append(*mesh, *Shapes::Box({size.x + 0.1f, 0.08f, size.z + 0.1f}, white),
               {0.0f, ground + size.y * 0.56f, 0.0f});
        for (float x : {-size.x * 0.5f + 0.1f, size.x * 0.5f - 0.1f})
            Append(*mesh, *Column(0.06f, size.y * 0.5f, 6, white),
                   {x, ground + size.y * 0.55f, -size.z * 0.5f + 0.1f});
        // Five strips share the width. They are deeper than the counter and shifted towards -z, so
        // the awning hangs 0.45 over the front and hardly at all over the back.
        for (int i = 0; i < 5; ++i)
            Append(*mesh,
                   *Shapes::Box({size.x / 5.0f, 0.12f, size.z + 0.5f},
                                i % 2 ? white : Color(0.2f, 0.6f, 0.95f, 1.0f)),
                   {-size.x * 0.5f + size.x / 10.0f + size.x / 5.0f * static_cast<float>(i), ground + size.y,
                    -0.2f});
        Append(*mesh, *Cone(0.3f, 0.6f, 8, Color(0.9f, 0.7f, 0.4f, 1.0f)),
               {0.0f, ground + size.y + 0.1f, 0.0f});
        return mesh;
    }
    // The slab reaches 0.2 past the walls on each side and sinks slightly into the block, which
    // closes the seam.
    Append(*mesh, *Shapes::Box(box.size, box.color), Vector3::zero);
    Append(*mesh, *Shapes::Box({box.size.x + 0.4f, 0.25f, box.size.z + 0.4f}, white),
           {0.0f, box.size.y * 0.5f + 0.12f, 0.0f});
    return mesh;
}

MeshPtr ParkMeshes::Bus(const Color& paint) {
    auto mesh = std::make_shared<Mesh>();
    const Color glass(0.55f, 0.85f, 1.0f, 1.0f), tyre(0.15f, 0.15f, 0.18f, 1.0f),
        white(0.98f, 0.98f, 0.95f, 1.0f);
    const float w = 2.4f, h = 2.4f, l = 6.0f;
    // The body starts 0.4 above the ground, leaving room for the wheels, and ends at the full
    // height.
    Append(*mesh, *Shapes::Box({w, h - 0.4f, l}, paint), {0.0f, 0.4f + (h - 0.4f) * 0.5f, 0.0f});
    // Slightly wider than the body, so the side windows stand 0.02 out of the paint instead of
    // sharing its surface; the stripe below does the same.
    Append(*mesh, *Shapes::Box({w + 0.04f, 0.7f, l - 1.2f}, glass), {0.0f, h - 0.55f, -0.3f});
    // The windscreen is at the +z end, so the bus has to be turned with +z along its route.
    Append(*mesh, *Shapes::Box({w - 0.3f, 0.8f, 0.06f}, glass), {0.0f, h - 0.6f, l * 0.5f + 0.01f});
    Append(*mesh, *Shapes::Box({w + 0.04f, 0.16f, l}, Color(0.95f, 0.35f, 0.25f, 1.0f)), {0.0f, 1.05f, 0.0f});
    Append(*mesh, *Shapes::Box({w - 0.2f, 0.1f, l - 0.4f}, white), {0.0f, h + 0.05f, 0.0f});
    // Wheels 0.9 high with their centre at 0.45 just touch the ground.
    for (float x : {-w * 0.5f, w * 0.5f})
        for (float z : {-l * 0.32f, l * 0.32f})
            Append(*mesh, *Shapes::Box({0.3f, 0.9f, 0.9f}, tyre), {x, 0.45f, z});
    return mesh;
}

// Lays one flat rectangle for each leg of the route. The height of the points is ignored, and
// fewer than two points give an empty mesh.
MeshPtr ParkMeshes::Road(const std::vector<Vector3>& points, float width, const Color& color) {
    auto mesh = std::make_shared<Mesh>();
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector3 a = points[i], b = points[i + 1];
        const Vector3 along = (b - a).Normalized();
        // The leg's direction turned by a quarter in the ground plane, half a width long. A leg
        // along z from 0 to 10 with width 4 covers x -2 to 2 and z -2 to 12.
        const Vector3 side = Vector3(along.z, 0.0f, -along.x) * (width * 0.5f);
        // Each leg runs half a width on, so the legs overlap at their corners.
        const Vector3 a0 = a - along * (width * 0.5f), b0 = b + along * (width * 0.5f);
        // Just above the floor, whose top is at 0, so the two surfaces do not flicker through each
        // other.
        const float y = 0.02f;
        const uint32_t base = mesh->AddVertex(Vector3(a0.x, y, a0.z) - side, Vector3::up, color);
        mesh->AddVertex(Vector3(a0.x, y, a0.z) + side, Vector3::up, color);
        mesh->AddVertex(Vector3(b0.x, y, b0.z) + side, Vector3::up, color);
        mesh->AddVertex(Vector3(b0.x, y, b0.z) - side, Vector3::up, color);
        mesh->AddTriangle(base, base + 2, base + 1);
        mesh->AddTriangle(base, base + 3, base + 2);
    }
    return mesh;
}

MeshPtr ParkMeshes::Diorama(const ParkLayout& layout) {
    auto mesh = std::make_shared<Mesh>();
    // The layers rise in small steps so that each shows: the sea's top is at -0.2, the ground's at
    // 0 and the pool's at 0.07.
    Append(*mesh, *Shapes::Box({11.0f, 0.6f, 11.0f}, layout.seaColor), {0.0f, -0.5f, 0.0f});
    Append(*mesh, *Shapes::Box({9.0f, 0.4f, 9.0f}, layout.groundColor), {0.0f, -0.2f, 0.0f});
    Append(*mesh, *Shapes::Box({5.0f, 0.1f, 3.4f}, layout.waterColor), {-1.6f, 0.02f, 2.2f});
    // Level 6 is the lowest queue level with the side towers. Half scale applies to the castle but
    // not to its offset.
    Append(*mesh, *Castle(layout.castle, 6, 6, 6), {-1.8f, 0.0f, -2.0f}, 0.0f, Vector3::one * 0.5f);
    // Shows the last pack's tower. The list must not be empty, which Load ensures for layouts it
    // reads.
    const ParkLayout::SlidePack& pack = layout.slidePacks.back();
    Append(*mesh, *Tower(layout.tower.size.x, pack.towerHeight, layout.tower.color), {2.7f, 0.0f, 1.6f}, 0.0f,
           Vector3::one * 0.45f);
    Append(*mesh, *Ornament("palm", 0), {2.8f, 0.0f, -2.8f}, 0.0f, Vector3::one * 0.6f);
    return mesh;
}

MeshPtr ParkMeshes::OrnamentIcon(const ParkLayout& layout, const std::string& ornamentName) {
    const auto found = layout.ornaments.find(ornamentName);
    // An unknown or empty ornament falls through to the grey block that Ornament makes for a kind
    // it does not know.
    if (found == layout.ornaments.end() || found->second.empty()) return Ornament("", 0);
    const std::vector<ParkLayout::Piece>& pieces = found->second;
    auto mesh = std::make_shared<Mesh>();
    const Vector3 base = pieces.front().position;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Vector3 offset = pieces[i].position - base;
        // Takes the pieces stacked on the first one and stops at the first that stands to the side
        // by more than 0.01. A tower of sections is shown whole, while a row of palms is shown as
        // one.
        if (i > 0 && (std::abs(offset.x) > 0.01f || std::abs(offset.z) > 0.01f)) break;
        Append(*mesh, *Ornament(pieces[i].kind, static_cast<int>(i)), offset);
    }
    return mesh;
}

// Builds one piece standing near y = 0. The index is the piece's place in its ornament: it
// alternates colours in several kinds and shapes the lighthouse sections.
MeshPtr ParkMeshes::Ornament(const std::string& kind, int index) {
    auto mesh = std::make_shared<Mesh>();
    const bool odd = index % 2 != 0;
    if (kind == "palm") {
        const Color trunk(0.6f, 0.42f, 0.25f, 1), leaf(0.2f, 0.65f, 0.25f, 1);
        Append(*mesh, *Column(0.18f, 3.2f, 6, trunk), Vector3::zero);
        // Five flattened spheres ring the top of the trunk; 1.256 radians is a fifth of a turn.
        for (int i = 0; i < 5; ++i)
            Append(*mesh, *Shapes::Sphere(0.5f, 5, 8, leaf),
                   {std::cos(i * 1.256f) * 0.8f, 3.2f, std::sin(i * 1.256f) * 0.8f}, 0.0f,
                   {1.6f, 0.35f, 1.0f});
    } else if (kind == "iceCream") {
        Append(*mesh, *Shapes::Box({1.6f, 1.0f, 1.0f}, Color(1.0f, 0.75f, 0.85f, 1)), {0.0f, 0.7f, 0.0f});
        Append(*mesh, *Column(0.2f, 0.3f, 8, Color(0.2f, 0.2f, 0.2f, 1)), {-0.5f, 0.0f, 0.5f});
        Append(*mesh, *Column(0.2f, 0.3f, 8, Color(0.2f, 0.2f, 0.2f, 1)), {0.5f, 0.0f, 0.5f});
        // The height scale of -1 turns the cone over: its wide end is at 1.8, under the ball, and
        // its tip at 1.2 touches the top of the cart.
        Append(*mesh, *Cone(0.25f, 0.6f, 8, Color(0.9f, 0.7f, 0.4f, 1)), {0.0f, 1.8f, 0.0f}, 0.0f,
               {1, -1, 1});
        Append(*mesh,
               *Shapes::Sphere(0.3f, 6, 8, odd ? Color(0.6f, 0.4f, 0.3f, 1) : Color(1, 0.95f, 0.8f, 1)),
               {0.0f, 1.9f, 0.0f});
    } else if (kind == "bar") {
        Append(*mesh, *Shapes::Box({1.2f, 1.1f, 2.2f}, Color(0.65f, 0.45f, 0.3f, 1)), {0.0f, 0.55f, 0.0f});
        // The pole passes through the counter and carries the parasol at 2.2.
        Append(*mesh, *Column(0.06f, 2.2f, 4, Color(0.9f, 0.9f, 0.9f, 1)), {0.0f, 0.0f, 0.0f});
        Append(*mesh, *Cone(1.5f, 0.6f, 10, odd ? Color(0.2f, 0.6f, 0.9f, 1) : Color(0.95f, 0.6f, 0.2f, 1)),
               {0.0f, 2.2f, 0.0f});
    } else if (kind == "buoy") {
        Append(*mesh,
               *Shapes::Torus(0.45f, 0.15f, 8, 12, odd ? Color(1, 0.85f, 0.2f, 1) : Color(1, 0.3f, 0.3f, 1)),
               {0.0f, 0.05f, 0.0f});
    } else if (kind == "chair") {
        const Color frame(0.95f, 0.95f, 0.95f, 1),
            cloth = odd ? Color(0.2f, 0.6f, 0.95f, 1) : Color(1, 0.5f, 0.3f, 1);
        Append(*mesh, *Shapes::Box({0.7f, 0.12f, 1.4f}, cloth), {0.0f, 0.35f, 0.0f});
        Append(*mesh, *Shapes::Box({0.7f, 0.7f, 0.12f}, cloth), {0.0f, 0.6f, -0.7f});
        Append(*mesh, *Shapes::Box({0.75f, 0.3f, 0.1f}, frame), {0.0f, 0.15f, 0.6f});
        Append(*mesh, *Shapes::Box({0.75f, 0.3f, 0.1f}, frame), {0.0f, 0.15f, -0.6f});
    } else if (kind == "stone") {
        const Color grey(0.6f, 0.6f, 0.62f, 1);
        Append(*mesh, *Shapes::Sphere(0.7f, 6, 8, grey), {0.0f, 0.3f, 0.0f}, 0.0f, {1.3f, 0.7f, 1.0f});
        Append(*mesh, *Shapes::Sphere(0.45f, 6, 8, Shade(grey, 0.9f)), {0.7f, 0.2f, 0.3f});
    } else if (kind == "lighthouse") {
        const Color band = index % 2 ? Color(0.95f, 0.2f, 0.2f, 1) : Color(0.97f, 0.97f, 0.97f, 1);
        // One section, 1.6 high and narrower the higher its index: 0.9 at index 0 and 0.5 at index
        // 5. The radius reaches zero before index 12, so the index must stay below that.
        Append(*mesh, *Column(0.9f - 0.08f * index, 1.6f, 12, band), Vector3::zero);
        // From index 5 on the section carries the dark roof, so the sixth piece finishes the
        // tower.
        if (index >= 5) Append(*mesh, *Cone(0.8f, 1.0f, 12, Color(0.2f, 0.2f, 0.25f, 1)), {0.0f, 1.6f, 0.0f});
    } else if (kind == "aquagun") {
        Append(*mesh, *Column(0.25f, 1.0f, 8, Color(0.3f, 0.3f, 0.35f, 1)), Vector3::zero);
        Append(*mesh,
               *Shapes::Box({0.35f, 0.35f, 1.4f},
                            odd ? Color(0.2f, 0.8f, 0.4f, 1) : Color(0.95f, 0.5f, 0.1f, 1)),
               {0.0f, 1.15f, 0.3f});
    } else if (kind == "lifeguard") {
        const Color wood(0.95f, 0.95f, 0.95f, 1);
        for (float x : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f})
                Append(*mesh, *Column(0.06f, 1.8f, 4, wood), {x, 0.0f, z});
        // The seat rests on the four legs at 1.8; the backrest stands behind it on the -z side,
        // and the pole lifts the parasol to 3.2.
        Append(*mesh, *Shapes::Box({1.2f, 0.15f, 1.2f}, Color(0.95f, 0.3f, 0.3f, 1)), {0.0f, 1.8f, 0.0f});
        Append(*mesh, *Shapes::Box({0.8f, 0.7f, 0.1f}, Color(0.95f, 0.3f, 0.3f, 1)), {0.0f, 2.2f, -0.45f});
        Append(*mesh, *Column(0.04f, 1.4f, 4, wood), {0.0f, 1.8f, 0.0f});
        Append(*mesh, *Cone(0.8f, 0.5f, 8, Color(1, 0.85f, 0.2f, 1)), {0.0f, 3.2f, 0.0f});
    } else {
        Append(*mesh, *Shapes::Box({1.0f, 1.0f, 1.0f}, Color(0.8f, 0.8f, 0.8f, 1)), {0.0f, 0.5f, 0.0f});
    }
    return mesh;
}
