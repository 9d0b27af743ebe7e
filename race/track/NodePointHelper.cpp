/*
 * Collects scene points as path nodes in list order, skipping empty references.
 */
#include "race/track/NodePointHelper.h"

std::vector<PathNode> NodePointHelper::WorldNodes() const {
    std::vector<PathNode> out;
    for (const auto& node : nodes)
        if (node) out.emplace_back(node->transform().position(), node->transform().up());
    return out;
}
