#pragma once

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// A perspective camera looking down its transform's +z. The renderer draws
// through the main camera; game code turns screen points into rays with it.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor = Color(0.55f, 0.8f, 0.98f, 1.0f);

    static Camera* main();
    void OnEnable() override;

    float aspect() const;
    // Screen point in pixels, origin bottom left.
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Matrix4x4 ProjectionMatrix() const;
    // World to camera space, with the camera's z flipped to look down -z.
    Matrix4x4 ViewMatrix() const;

  private:
    struct State {
        Ref<Camera> main;
    };
    static State& S() { return Current<State>(); }
};

}  // namespace engine
