#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "race/track/PathNode.h"

// Hand-placed path points that lead from a start platform into the first
// slide segment: each scene object gives its world position and world up.
class NodePointHelper : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> nodes;

    const std::vector<engine::Ref<engine::GameObject>>& Nodes() const { return nodes; }
    std::vector<PathNode> WorldNodes() const;
};
