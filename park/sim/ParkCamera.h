#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Rect.h"

namespace engine {
class RectTransform;
}

// Frames the location on screen: the camera looks down at the layout's angle
// and comes as near as it can while every point the player must see (the
// gate, the line, the lobby, the slides, the first decorations) lies in the
// part of the window the panels leave free. Panels across the window (the top
// bar, the bottom panel) bound that part; smaller ones (the side buttons) are
// kept clear of, each point passing above or beside them.
class ParkCamera : public engine::Component {
  public:
    struct View {
        float pitch = 50.0f;  // degrees below the horizon
        float yaw = 0.0f;
        float fieldOfView = 40.0f;
    };
    struct Pose {
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    // Share of the free part left empty around the framed points, on each side.
    static constexpr float kMargin = 0.03f;

    View portrait, landscape;
    std::vector<engine::Vector3> framed;
    // Points framed only while their object is shown (a slide pack with its tower).
    struct Shown {
        engine::Ref<engine::GameObject> object;
        std::vector<engine::Vector3> points;
    };
    std::vector<Shown> framedWhileShown;
    // Seconds the camera takes to frame what a new pack adds.
    static constexpr float kGlideSeconds = 1.0f;
    // Interface boxes the framed points stay clear of, while they are shown.
    std::vector<engine::Ref<engine::RectTransform>> clearOf;

    // A location shown: its points and angles, its field of view at once.
    void Frame(const std::vector<engine::Vector3>& points, std::vector<Shown> whileShown, const View& tall,
               const View& wide);
    void LateUpdate() override;

    // The free part of a width x height window (pixels, origin bottom left) once the panels across
    // it are taken off; the other boxes come back as obstacles.
    static engine::Rect FreeRect(float width, float height, const std::vector<engine::Rect>& panels,
                                 std::vector<engine::Rect>& obstacles);
    // The nearest camera at the view's angle that shows every point inside free and outside every
    // obstacle, for a window of width x height pixels and a vertical field of view in degrees.
    static Pose Fit(const std::vector<engine::Vector3>& points, float pitch, float yaw, float fieldOfView,
                    float width, float height, const engine::Rect& free,
                    const std::vector<engine::Rect>& obstacles);

  private:
    struct Key {
        float width = 0, height = 0, fieldOfView = 0;
        engine::Rect free;
        size_t obstacles = 0, shown = 0;
        bool wide = false;
        bool operator==(const Key& o) const;
    };
    Key fitted_;
    bool fresh_ = false;
    Pose from_, to_;
    float glide_ = 1.0f;    // share of the way from from_ to to_
    float settled_ = 0.0f;  // seconds since the view last jumped
    std::vector<engine::Vector3> points_;
    std::vector<engine::Rect> panels_, obstacles_;
};
