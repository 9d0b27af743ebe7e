#pragma once

#include "race/track/SlideSegment.h"

class NodePointHelper;

// The first piece of a slide: hand-placed points lead from the start
// platform into the segment's own nodes.
class StartSlideSegment : public SlideSegment {
  public:
    NodePointHelper* nodeHelper = nullptr;

    std::optional<std::vector<PathNode>> GetWorldSpaceNodes() override;
    engine::Vector3 GetOffset();
};
