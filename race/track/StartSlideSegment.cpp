/*
 * Gives the start piece's world nodes, followed by the helper's points if there is one.
 */
#include "race/track/StartSlideSegment.h"

#include "race/track/NodePointHelper.h"

std::optional<std::vector<PathNode>> StartSlideSegment::GetWorldSpaceNodes() {
    // Read from the mesh again on each call, replacing earlier edits to the list.
    SetNodes();
    if (!nodes || nodes->empty()) return std::nullopt;
    auto world = SlideSegment::GetWorldSpaceNodes();
    if (nodeHelper) {
        const auto helpers = nodeHelper->WorldNodes();
        world->insert(world->end(), helpers.begin(), helpers.end());
    }
    return world;
}

engine::Vector3 StartSlideSegment::GetOffset() {
    if (!nodes) SetNodes();
    const auto world = GetWorldSpaceNodes();
    return world && !world->empty() ? world->back().Position() : transform().position();
}
