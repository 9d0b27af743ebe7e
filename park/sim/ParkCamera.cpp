/*
 * Turns the points to be seen and the panels on screen into a camera pose. Frame stores the points
 * and angles and marks the fitted view as stale. On later frames LateUpdate collects the active
 * panels, lets FreeRect split them into a free rectangle and obstacles, and compares the resulting
 * key with the one last fitted. Fit runs just when that key changed or the view is stale, and its
 * pose is then jumped to or glided to on unscaled time.
 */
#include "park/sim/ParkCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/Camera.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Rect;
using engine::Vector3;

// A point's place in front of the camera, relative to the framed points' centre.
struct Local {
    float x, y, z;
};
// Where on the screen a point may go, in normalised device units (-1 ... 1).
struct Bounds {
    float x0, x1, y0, y1;
};

// Pixels run 0 to width and device units -1 to 1: in a window 1000 wide, a rectangle with x 250
// and width 500 becomes -0.5 to 0.5.
Bounds ToDevice(const Rect& r, float width, float height) {
    return {r.x / width * 2.0f - 1.0f, (r.x + r.width) / width * 2.0f - 1.0f, r.y / height * 2.0f - 1.0f,
            (r.y + r.height) / height * 2.0f - 1.0f};
}

// The camera's offsets across (a) and up (b) that keep every point in its bounds at distance d back,
// as intervals; empty when d is too near.
struct Offsets {
    float aLo, aHi, bLo, bHi;
    bool Fit() const { return aLo <= aHi && bLo <= bHi; }
};

// A point at depth z shows at (p.x - a) / (kx * z), so keeping it between x0 and x1 bounds a from
// both sides; the intervals of all points are intersected. With p.x 2, z 10, kx 0.5 and bounds
// -0.8 to 0.8, a must lie in -2 to 6.
Offsets At(float d, const std::vector<Local>& points, const std::vector<Bounds>& bounds, float kx, float ky) {
    Offsets o{-1e30f, 1e30f, -1e30f, 1e30f};
    for (size_t i = 0; i < points.size(); ++i) {
        const Local& p = points[i];
        const Bounds& b = bounds[i];
        const float z = p.z + d;
        o.aLo = std::max(o.aLo, p.x - b.x1 * kx * z);
        o.aHi = std::min(o.aHi, p.x - b.x0 * kx * z);
        o.bLo = std::max(o.bLo, p.y - b.y1 * ky * z);
        o.bHi = std::min(o.bHi, p.y - b.y0 * ky * z);
    }
    return o;
}

}  // namespace

bool ParkCamera::Key::operator==(const Key& o) const {
    return width == o.width && height == o.height && fieldOfView == o.fieldOfView && free.x == o.free.x &&
           free.y == o.free.y && free.width == o.free.width && free.height == o.free.height &&
           obstacles == o.obstacles && shown == o.shown && wide == o.wide;
}

void ParkCamera::Frame(const std::vector<Vector3>& points, std::vector<Shown> whileShown, const View& tall,
                       const View& wide) {
    framed = points;
    framedWhileShown = std::move(whileShown);
    portrait = tall;
    landscape = wide;
    // Makes the next LateUpdate refit even if the key is unchanged, and rules out a glide, so the
    // camera jumps to the new location.
    fresh_ = false;
    if (auto* camera = GetComponent<engine::Camera>())
        camera->fieldOfView =
            engine::Screen::width() > engine::Screen::height() ? wide.fieldOfView : tall.fieldOfView;
}

void ParkCamera::LateUpdate() {
    auto* camera = GetComponent<engine::Camera>();
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // Width and height are divisors further on, so an empty window must leave here; the transform
    // then keeps its last pose.
    if (!camera || framed.empty() || width <= 0.0f || height <= 0.0f) return;
    // Kept between frames, so a frame whose view stays as it was allocates nothing.
    std::vector<Rect>& panels = panels_;
    std::vector<Rect>& obstacles = obstacles_;
    panels.clear();
    obstacles.clear();
    for (const auto& rect : clearOf)
        if (rect && rect->gameObject()->activeInHierarchy()) panels.push_back(rect->ScreenRect());
    Key key;
    key.width = width;
    key.height = height;
    key.fieldOfView = camera->fieldOfView;
    // FreeRect also fills obstacles, so it has to run before they are counted.
    key.free = FreeRect(width, height, panels, obstacles);
    key.obstacles = obstacles.size();
    key.wide = width > height;
    // Which objects of the shown-only points are up, as bits.
    for (size_t i = 0; i < framedWhileShown.size() && i < 8 * sizeof(size_t); ++i)
        if (framedWhileShown[i].object && framedWhileShown[i].object->activeInHierarchy())
            key.shown |= size_t{1} << i;
    if (!fresh_ || !(key == fitted_)) {
        points_ = framed;
        for (size_t i = 0; i < framedWhileShown.size(); ++i)
            if (key.shown & (size_t{1} << i))
                points_.insert(points_.end(), framedWhileShown[i].points.begin(),
                               framedWhileShown[i].points.end());
        const View& view = key.wide ? landscape : portrait;
        const Pose pose =
            Fit(points_, view.pitch, view.yaw, camera->fieldOfView, width, height, key.free, obstacles);
        // A new pack, or a box coming or going, glides into view; a new window or location is framed at once.
        const bool sameWindow = fitted_.width == key.width && fitted_.height == key.height &&
                                fitted_.fieldOfView == key.fieldOfView && fitted_.wide == key.wide;
        // Only once the view has settled: while the scene starts its packs appear at once.
        const bool glide = fresh_ && sameWindow && settled_ >= kGlideSeconds;
        // A glide starts from where the camera stands now, so a change in the middle of one
        // carries on without a jump.
        from_ = glide ? Pose{transform().position(), transform().rotation()} : pose;
        to_ = pose;
        // A share of 1 makes the code below place the camera on the new pose within this same
        // frame.
        glide_ = glide ? 0.0f : 1.0f;
        if (!glide) settled_ = 0.0f;
        fitted_ = key;
        fresh_ = true;
    } else if (glide_ >= 1.0f) {
        // The pose has been reached, so the transform is left alone and just the settled time
        // grows, which is what later allows a glide.
        settled_ += engine::Time::UnscaledDeltaTime();
        return;
    }
    // The share is eased so that the glide starts and stops gently: 0.25 of the time gives 0.156
    // of the way, 0.5 gives 0.5.
    glide_ = std::min(1.0f, glide_ + engine::Time::UnscaledDeltaTime() / kGlideSeconds);
    const float k = glide_ * glide_ * (3.0f - 2.0f * glide_);
    transform().SetPositionAndRotation(Vector3::Lerp(from_.position, to_.position, k),
                                       engine::Quaternion::Slerp(from_.rotation, to_.rotation, k));
}

// A panel covering at least 60% of the width or height cuts off the side its centre is nearer to.
// In a 1000 x 2000 window, a full-width bar at y 1800 with height 200 has its centre at 1900, so
// the free part ends at 1800.
Rect ParkCamera::FreeRect(float width, float height, const std::vector<Rect>& panels,
                          std::vector<Rect>& obstacles) {
    float x0 = 0.0f, x1 = width, y0 = 0.0f, y1 = height;
    for (const Rect& r : panels) {
        const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
        if (r.width >= width * 0.6f) {
            // A bar across the window: what lies beyond it is not the park's.
            if (cy < height * 0.5f)
                y0 = std::max(y0, r.y + r.height);
            else
                y1 = std::min(y1, r.y);
        } else if (r.height >= height * 0.6f) {
            if (cx < width * 0.5f)
                x0 = std::max(x0, r.x + r.width);
            else
                x1 = std::min(x1, r.x);
        }
    }
    // Bars that meet or overlap give an empty rectangle, not a negative size.
    const Rect free(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    for (const Rect& r : panels) {
        if (r.width >= width * 0.6f || r.height >= height * 0.6f) continue;  // taken off above
        // Obstacles are clipped to the free part; one lying wholly outside gets no positive size
        // and is dropped.
        const Rect cut = Rect::FromMinMax(engine::Vector2::Max(r.min(), free.min()),
                                          engine::Vector2::Min(r.max(), free.max()));
        if (cut.width > 0.0f && cut.height > 0.0f) obstacles.push_back(cut);
    }
    return free;
}

ParkCamera::Pose ParkCamera::Fit(const std::vector<Vector3>& points, float pitch, float yaw,
                                 float fieldOfView, float width, float height, const Rect& free,
                                 const std::vector<Rect>& obstacles) {
    const engine::Quaternion rotation = engine::Quaternion::Euler(pitch, yaw, 0.0f);
    const Vector3 right = rotation * Vector3::right, up = rotation * Vector3::up,
                  forward = rotation * Vector3::forward;
    Vector3 centre = Vector3::zero;
    for (const Vector3& p : points)
        centre = centre + p;
    // The divisor is at least 1, so an empty list gives a centre of zero.
    centre = centre / static_cast<float>(std::max<size_t>(points.size(), 1));
    std::vector<Local> local;
    float nearest = 1e30f;
    for (const Vector3& p : points) {
        const Vector3 v = p - centre;
        local.push_back({Vector3::Dot(v, right), Vector3::Dot(v, up), Vector3::Dot(v, forward)});
        nearest = std::min(nearest, local.back().z);
    }
    // Half the height and half the width seen at depth 1. For 40 degrees ky is about 0.364, and a
    // window half as wide as high has kx 0.182.
    const float ky = engine::Mathf::Tan(fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    const float kx = ky * width / height;
    const Rect inner(free.x + free.width * kMargin, free.y + free.height * kMargin,
                     free.width * (1 - 2 * kMargin), free.height * (1 - 2 * kMargin));
    const Bounds whole = ToDevice(inner, width, height);
    std::vector<Bounds> bounds(points.size(), whole);
    std::vector<Bounds> blocked;
    for (const Rect& r : obstacles)
        blocked.push_back(ToDevice(r, width, height));

    Pose pose;
    pose.rotation = rotation;
    // Each pass keeps every point clear of the obstacles on the side where the last pass put it.
    for (int pass = 0; pass < 4; ++pass) {
        // The nearest end puts the closest point at depth 1, which keeps all depths in the search
        // positive.
        float lo = 1.0f - nearest, hi = lo + 2000.0f;
        // If even the far end cannot hold the points, the pose of the previous pass stands.
        if (!At(hi, local, bounds, kx, ky).Fit()) break;
        // Halves the range 48 times; hi moves just to distances that fit, so it ends as the
        // nearest one found.
        for (int i = 0; i < 48; ++i) {
            const float mid = (lo + hi) * 0.5f;
            (At(mid, local, bounds, kx, ky).Fit() ? hi : lo) = mid;
        }
        const Offsets o = At(hi, local, bounds, kx, ky);
        // The middle of each interval shares the leftover room equally between both sides.
        const float a = (o.aLo + o.aHi) * 0.5f, b = (o.bLo + o.bHi) * 0.5f;
        pose.position = centre + right * a + up * b - forward * hi;
        if (blocked.empty()) break;
        for (size_t i = 0; i < local.size(); ++i) {
            const float z = local[i].z + hi;
            // Where the point lands on screen with the pose just found, which decides the side it
            // passes the obstacles on.
            const float sx = (local[i].x - a) / (kx * z), sy = (local[i].y - b) / (ky * z);
            Bounds next = whole;
            for (const Bounds& o : blocked) {
                // Compares the sums of the edges, that is the centres: an obstacle below the
                // middle of the free part is passed above, the others below.
                const bool low = o.y0 + o.y1 < whole.y0 + whole.y1;
                const bool beside = sx >= o.x0 && sx <= o.x1;
                // With an obstacle at x -1 to -0.7 and y -0.5 to -0.2, a point at (-0.8, -0.4) is
                // held above -0.2, while one at (0, -0.4) is held right of -0.7.
                if (beside || (low ? sy >= o.y1 : sy <= o.y0)) {
                    (low ? next.y0 : next.y1) = low ? std::max(next.y0, o.y1) : std::min(next.y1, o.y0);
                } else if (sx < o.x0) {
                    next.x1 = std::min(next.x1, o.x0);
                } else {
                    next.x0 = std::max(next.x0, o.x1);
                }
            }
            bounds[i] = next;
        }
    }
    return pose;
}
