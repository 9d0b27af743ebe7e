#pragma once

#include "engine/fx/Mesh.h"
#include "engine/math/Vector3.h"

class Slide;
struct TrackLook;

// Geometry of what stands around a slide, appended to meshes in world
// space: the pieces are merged so that a stretch of scenery is one draw.
struct SceneryMesh {
    // Axes of a place on the slide or the ground.
    struct Frame {
        engine::Vector3 origin, right, up = engine::Vector3::up, forward = engine::Vector3::forward;
        engine::Vector3 At(float x, float y, float z) const {
            return origin + right * x + up * y + forward * z;
        }
        engine::Matrix4x4 Matrix(const engine::Vector3& at, const engine::Vector3& size) const;
    };
    // The water surface at a slide node and horizontal position, facing down the slide.
    static Frame OnWater(const Slide& slide, int node, float horizontal);

    static void Palm(engine::Mesh& into, const engine::Vector3& base, float height, float turn, float lean,
                     const TrackLook& look);
    static void Umbrella(engine::Mesh& into, const engine::Vector3& base, const engine::Color& colour);
    // A raised pool: its rim into `into`, its rippled water surface, at the frame's height, into `water`
    // (drawn with moving waves).
    static void Pool(engine::Mesh& into, engine::Mesh& water, const Frame& frame, float width, float length,
                     const TrackLook& look);
    // A curved kicker rising towards the slide's direction, shaded by its curve, with a white lip.
    static void Kicker(engine::Mesh& into, const Frame& frame, const engine::Color& colour);
    // The kicker's shadow on the water beside it (see-through colours).
    static void KickerShadow(engine::Mesh& into, const Slide& slide, int node, float horizontal);
    // Three chevrons pointing down the slide on a dark pad.
    static void Arrows(engine::Mesh& into, const Frame& frame, const engine::Color& colour);
    // An arch over the slide with a chequered banner.
    static void FinishGate(engine::Mesh& into, const Slide& slide, int node, const TrackLook& look);
    // Two posts standing up from their feet with a chequered banner `top` above them.
    static void Arch(engine::Mesh& into, const engine::Vector3& left, const engine::Vector3& right,
                     const engine::Vector3& up, float top, const TrackLook& look);
};
