#pragma once

#include "engine/core/Component.h"
#include "engine/fx/Material.h"
#include "engine/fx/Mesh.h"

namespace engine {

// Draws a mesh at its object's transform while the object is active.
class MeshRenderer : public Component {
  public:
    MeshPtr mesh;
    MaterialPtr material = std::make_shared<Material>();
    // A coarser copy drawn instead of the mesh beyond farDistance from the camera (none when null;
    // an empty one hides the mesh out there).
    MeshPtr farMesh;
    float farDistance = 0.0f;
};

}  // namespace engine
