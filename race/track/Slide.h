#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "race/track/PathNode.h"

class Ramp;
class SpeedBooster;

// The water slide's path (nodes in the slide object's local frame, top to
// end, with the path distance at each node) and its track elements.
class Slide : public engine::Component {
  public:
    static constexpr float SlideCircumference = 5.734426f;

    void Start() override;

    // Absent until authored: a slide without nodes is an authoring error the track reports.
    bool HasNodes() const { return nodes.has_value(); }
    const std::vector<PathNode>& Nodes() const;
    void SetNodes(std::vector<PathNode> value) {
        nodes = std::move(value);
        worldNodesVersion.reset();
    }
    const std::vector<float>& NodeDistances() const { return nodeDistances; }
    void SetNodeDistances(std::vector<float> value) { nodeDistances = std::move(value); }
    int NodeCount() const { return nodes ? static_cast<int>(nodes->size()) : 0; }
    const std::vector<SpeedBooster*>& SpeedBoosters() const { return speedBoosters; }
    const std::vector<Ramp*>& Ramps() const { return ramps; }

    engine::Vector3 WorldPosition(int index) const { return WorldNodes()[index].Position(); }
    engine::Vector3 WorldNormal(int index) const { return WorldNodes()[index].Normal(); }
    // A section from a node to the next as racers ride it, in world space. The last node's
    // section has no direction. One cache line each: a racer's step reads its own and the next.
    struct alignas(64) Section {
        engine::Vector3 up;       // the node's normal
        engine::Vector3 start;    // the node lifted along its normal to the tube's middle
        engine::Vector3 forward;  // from this start to the next, unit length
        engine::Vector3 right;    // across the tube at the next node
        float bend = 0.0f;        // how far the next node lies along right, past this one
    };
    const Section& SectionAt(int index) const { return Sections()[index]; }
    std::span<const Section> Sections() const {
        WorldNodes();
        return sections;
    }
    // The node a distance falls in, searching from a node a racer last passed.
    int FindNodeIndex(float distance, int fromIndex) const;
    // Fraction of the way from node index to the next, clamped to [0, 1].
    float SectionFraction(float distance, int index) const {
        if (index < 0 || index + 1 >= static_cast<int>(nodeDistances.size())) return 0.0f;
        const float a = nodeDistances[index], b = nodeDistances[index + 1];
        if (a == b) return 0.0f;
        return engine::Mathf::Clamp01((distance - a) / (b - a));
    }

    // Where a track element at a node and a horizontal position sits on the tube floor, lifted
    // along the node's normal; the node is clamped to 0 ... count - 2 first. False without a path.
    struct TubePlace {
        engine::Vector3 position;
        engine::Vector3 forward;
        engine::Vector3 up;
    };
    bool PlaceOnTube(int& pathIndex, float horizontal, float lift, TubePlace& place) const;

    // Collects the boosters and ramps below the slide (done when it starts).
    void CollectTrackElements();
    void RandomizeWaterRampAndSpeedBoosterPositions(bool overrideHorizontalOnly);

  private:
    // Racers ask for nodes every step and the slide never moves in a race: keep them in world space.
    const std::vector<PathNode>& WorldNodes() const {
        // New nodes drop the version (SetNodes), so an unchanged transform is all there is to check.
        if (worldNodesVersion && *worldNodesVersion == transform().Version()) return worldNodes;
        return RebuildWorldNodes();
    }
    const std::vector<PathNode>& RebuildWorldNodes() const;

    std::optional<std::vector<PathNode>> nodes;
    mutable std::vector<PathNode> worldNodes;
    mutable std::vector<Section> sections;
    mutable std::optional<unsigned> worldNodesVersion;
    std::vector<float> nodeDistances;
    std::vector<SpeedBooster*> speedBoosters;
    std::vector<Ramp*> ramps;
};
