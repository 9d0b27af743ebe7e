#pragma once

#include "engine/fx/Mesh.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A mesh drawn lit inside the element's rectangle, as an eye at the rectangle's centre looking into the
// screen sees it: in the interface's order (over what was drawn before it, under what comes after) and
// clipped to the rectangle. The colour tints it. It turns about its own vertical at turnSpeed, on
// unscaled time and only where frames are shown, and is seen from lookDown degrees above.
class MeshImage : public Graphic {
  public:
    MeshPtr mesh;
    Quaternion rotation = Quaternion::identity;  // its pose before the turn
    float turnSpeed = 0.0f;                      // degrees per second
    float angle = 0.0f;                          // the turn so far, degrees
    float lookDown = 0.0f;                       // degrees: its top tips towards the eye
    // Where the centre of the mesh's bounds stands from the eye (x right, y up, z away, in the mesh's
    // units). At a depth of 0 or less the eye backs off until the whole mesh, turned any way, fills the
    // rectangle.
    Vector3 viewPosition = Vector3::zero;
    float fieldOfView = 30.0f;  // vertical, degrees

    MeshImage() { raycastTarget = false; }

    void Update() override;

    Quaternion Pose() const;
    // From the mesh's space to the eye's (left-handed: +z ahead), for a rectangle of this width / height.
    Matrix4x4 ModelToEye(float aspect) const;
    // From the eye's space to clip space.
    Matrix4x4 Projection(float aspect) const;

  private:
    struct Bounds {
        Vector3 centre;
        float radius = 0.0f;
    };
    const Bounds& MeshBounds() const;
    float Depth(float aspect) const;

    mutable const Mesh* boundsOf_ = nullptr;
    mutable int boundsVersion_ = -1;
    mutable Bounds bounds_;
};

}  // namespace engine
