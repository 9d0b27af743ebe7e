#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class NavMeshAgent;

// A walkable floor rectangle, level at height y.
struct NavFloor {
    float minX = 0.0f;
    float minZ = 0.0f;
    float maxX = 0.0f;
    float maxZ = 0.0f;
    float y = 0.0f;
};

// A box nobody walks through: centre, full size and a turn about the vertical axis.
struct NavObstacle {
    Vector3 center;
    Vector3 size{1.0f, 1.0f, 1.0f};
    float yawDegrees = 0.0f;
};

struct NavMeshBuildSettings {
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    // Walls are kept this far from the walkable edge, so agents up to this radius fit.
    float agentRadius = 0.3f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    // Agents the crowd holds before it grows.
    int crowdCapacity = 64;
    float maxAgentRadius = 1.0f;
};

// The navigation mesh of the loaded location and the crowd that moves its
// agents. Built once from floor rectangles and obstacle boxes; agents walk on
// the floor around the obstacles and around each other. Stepped once per
// frame after Update by a frame hook that Build installs.
class NavMesh {
  public:
    // Returns false (and logs why) if the floor yields no walkable polygon.
    static bool Build(const std::vector<NavFloor>& floor, const std::vector<NavObstacle>& obstacles,
                      const NavMeshBuildSettings& settings = {});
    static bool IsBuilt();
    // The closest walkable point within searchRadius horizontally, if any.
    static bool SamplePosition(const Vector3& point, float searchRadius, Vector3& hit);
    // Moves every agent in the crowd by the frame's scaled time.
    static void Step(float deltaSeconds);
    static void Reset();

    // Agents currently moved by the crowd, and the crowd's capacity.
    static int CrowdCount();
    static int CrowdCapacity();

  private:
    friend class NavMeshAgent;
    static bool Join(NavMeshAgent& agent);
    static void Leave(NavMeshAgent& agent);
    static bool Warp(NavMeshAgent& agent, const Vector3& position);
    static bool RequestTarget(NavMeshAgent& agent, const Vector3& target);
    static void Stop(NavMeshAgent& agent);
    static bool IsPending(const NavMeshAgent& agent);
    static float Remaining(const NavMeshAgent& agent);
    static Vector3 Velocity(const NavMeshAgent& agent);
    static void GrowCrowd();
};

}  // namespace engine
