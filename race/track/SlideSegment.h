#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/fx/Mesh.h"
#include "engine/math/Vector2.h"
#include "race/track/PathNode.h"

namespace engine {
class Transform;
}

// An authoring piece of a slide: its mesh marks the floor's middle line with
// one texture coordinate, and the path nodes are read off those vertices.
// Track building uses it; a race never does.
class SlideSegment : public engine::Component {
  public:
    static inline const engine::Vector2 CenterUV{0.438143f, 0.5043594f};

    engine::MeshPtr mesh;  // the segment's mesh (from its renderer in the editor)
    int endIndexOffset = 15;
    int startIndexOffset = 32;

    const std::optional<std::vector<PathNode>>& Nodes() const { return nodes; }
    int SegmentIndex() const { return segmentIndex; }
    void SetSegmentIndex(int index) { segmentIndex = index; }

    void OnValidate();
    void SetNodes();
    engine::Vector3 GetStartPosition() const;
    engine::Vector3 GetEndPosition() const;
    engine::Vector3 GetFirstNodePosition() const;
    engine::Vector3 GetLastNodePosition() const;
    float GetLength() const;
    engine::Vector3 GetStartLookDirection() const;
    engine::Vector3 GetEndLookDirection() const;
    engine::Vector3 GetEndLookDirectionReflected() const;
    engine::Vector3 GetStartUp() const;
    engine::Vector3 GetEndUp() const;
    static engine::Vector3 ReflectDirection(engine::Vector3 inDirection, engine::Vector3 normal);
    void OffsetNodes(int offset);
    void AddNodes(const std::vector<PathNode>& nextNodes);
    virtual std::optional<std::vector<PathNode>> GetWorldSpaceNodes();
    engine::Transform* CreatePivot();

  protected:
    bool HasMeshAndNodes() const { return mesh && nodes && !nodes->empty(); }
    engine::Vector3 WorldVertex(int index) const;

    std::optional<std::vector<PathNode>> nodes;
    int segmentIndex = -1;
};
