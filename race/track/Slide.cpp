/*
 * Turns the authored path into world-space nodes and ready-made sections, finds the node for a
 * distance, and places track elements on the tube. World data is rebuilt on demand through
 * WorldNodes, when the transform's version, the node count or the nodes themselves change. Start
 * gathers the boosters and ramps that the randomising call then moves.
 */
#include "race/track/Slide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "race/track/Movement.h"
#include "race/track/RaceSettings.h"
#include "race/track/Ramp.h"
#include "race/track/SpeedBooster.h"

namespace {
// Gives Nodes something to refer to before a path is set.
const std::vector<PathNode> kNoNodes;
}

void Slide::Start() {
    CollectTrackElements();
}

const std::vector<PathNode>& Slide::Nodes() const {
    return nodes ? *nodes : kNoNodes;
}

const std::vector<PathNode>& Slide::RebuildWorldNodes() const {
    const engine::Transform& t = transform();
    worldNodes.clear();
    for (const PathNode& node : Nodes())
        worldNodes.push_back({t.TransformPoint(node.Position()), t.TransformDirection(node.Normal())});
    // Racers cross a section every step or two: what they need of it is worked out here, once.
    const size_t count = worldNodes.size();
    sections.assign(count, Section{});
    // Every start must be in place before the next loop, which reads the one ahead.
    for (size_t i = 0; i < count; ++i) {
        sections[i].up = worldNodes[i].Normal();
        sections[i].start = worldNodes[i].Position() + worldNodes[i].Normal() * Movement::SlideHeight;
    }
    for (size_t i = 0; i + 1 < count; ++i) {
        Section& s = sections[i];
        s.forward = (sections[i + 1].start - s.start).Normalized();
        s.right = engine::Vector3::Cross(worldNodes[i + 1].Normal(), s.forward);
        // Both positions are projected on right, so the difference is sideways drift alone, signed
        // towards right.
        s.bend = engine::Vector3::Dot(worldNodes[i + 1].Position(), s.right) -
                 engine::Vector3::Dot(worldNodes[i].Position(), s.right);
    }
    // Recorded last, this marks the cache as current; SetNodes clears it.
    worldNodesVersion = t.Version();
    return worldNodes;
}

// With distances 0, 5, 10, 15, a distance of 12 searched from 0 passes 5 and 10 and stops at 2. A
// distance equal to a node's own does not step on to it from behind.
int Slide::FindNodeIndex(float distance, int fromIndex) const {
    const int last = static_cast<int>(nodeDistances.size()) - 1;
    // An empty list gives 0.
    int index = engine::Mathf::Clamp(fromIndex, 0, engine::Mathf::Max(last, 0));
    while (index < last && distance > nodeDistances[index + 1])
        ++index;
    while (index >= 2 && distance < nodeDistances[index])
        --index;
    return index;
}

void Slide::CollectTrackElements() {
    speedBoosters = gameObject()->GetComponentsInChildren<SpeedBooster>(true);
    ramps = gameObject()->GetComponentsInChildren<Ramp>(true);
    const bool rampsEnabled = RaceSettings::Current().IsWaterRampsEnabled;
    // Switched before the list is cleared, while the ramps can still be reached; a cleared list
    // also keeps them out of randomising.
    for (Ramp* ramp : ramps)
        ramp->gameObject()->SetActive(rampsEnabled);
    if (!rampsEnabled) ramps.clear();
    if (speedBoosters.empty()) engine::Log::Warning("Speed Booster issue: Array is empty!");
    if (ramps.empty() && rampsEnabled) engine::Log::Warning("Water Ramp issue: Array is empty!");
}

void Slide::RandomizeWaterRampAndSpeedBoosterPositions(bool overrideHorizontalOnly) {
    for (Ramp* ramp : ramps)
        ramp->SetRandomRampPositionAndHorizontal(overrideHorizontalOnly);
    for (SpeedBooster* booster : speedBoosters)
        booster->SetRandomSpeedBoosterPositionAndHorizontal(overrideHorizontalOnly);
}

bool Slide::PlaceOnTube(int& pathIndex, float horizontal, float lift, TubePlace& place) const {
    if (NodeCount() < 2) return false;
    // The caller's index is corrected too.
    pathIndex = engine::Mathf::Clamp(pathIndex, 0, NodeCount() - 2);
    const engine::Vector3 p0 = WorldPosition(pathIndex);
    const engine::Vector3 p1 = WorldPosition(pathIndex + 1);
    const engine::Vector3 f = (p1 - p0).Normalized();
    const engine::Vector3 n = WorldNormal(pathIndex);
    const engine::Vector2 floor = Movement::FindEllipseSegmentIntersections(horizontal);
    // Straight below the middle, atan2 gives -90 degrees and the angle becomes 0, leaving radial
    // along -n; a point level with the middle gives 90 or 270.
    const float angle = engine::Mathf::Atan2(floor.y, floor.x) * 57.29578f + 90.0f;
    const engine::Quaternion turn = engine::Quaternion::AngleAxis(angle, f);
    const engine::Vector3 radial = turn * -n;
    // From the tube's middle out to the floor; the lift follows the node's normal, not the turned
    // up.
    place.position =
        p0 + n * Movement::SlideHeight + radial * floor.Magnitude() * 2.0f * Movement::SlideHeight + n * lift;
    place.forward = f;
    place.up = turn * n;
    return true;
}
