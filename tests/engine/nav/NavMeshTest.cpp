/*
 * Drives agents over a small flat yard and checks where they end up, how they keep apart and how
 * the crowd counts them. A test builds the mesh first, then places agents, runs a frame so they
 * join it, and after that sets destinations. Paths are worked out during later frames, so results
 * are read while frames run or after them. The mesh and crowd are reached through static NavMesh
 * calls, which makes them shared by all the agents of a test.
 */
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/engine/EngineTestWorld.h"

namespace {

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::Vector3;

class Navigation : public EngineTestWorld {
  protected:
    // A 20 x 20 yard with a wall across its middle, open at both ends.
    void BuildYard(bool withWall = true) {
        std::vector<engine::NavObstacle> obstacles;
        // Centre, full size and turn: the wall covers x from -6 to 6 and z from -0.5 to 0.5,
        // leaving 4 units open at either end.
        if (withWall) obstacles.push_back({Vector3(0.0f, 1.0f, 0.0f), Vector3(12.0f, 2.0f, 1.0f), 0.0f});
        ASSERT_TRUE(NavMesh::Build({{-10.0f, -10.0f, 10.0f, 10.0f, 0.0f}}, obstacles));
    }

    NavMeshAgent* Agent(const Vector3& at) {
        engine::ActivationBatch batch;
        auto* object = engine::GameObject::Create("walker");
        object->transform().localPosition = at;
        return object->AddComponent<NavMeshAgent>();
    }

    // Height is left out, so an agent's y never counts as a miss.
    static float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

    // Runs until the agent has no path left or the time is up; returns the seconds taken.
    float WalkUntilArrived(NavMeshAgent* agent, float limitSeconds) {
        float t = 0.0f;
        // Running out of time returns normally too, so callers check hasPath() or the position
        // themselves.
        do {
            RunFrames(1);
            t += kFrame;
        } while (agent->hasPath() && t < limitSeconds);
        return t;
    }
};

TEST_F(Navigation, AgentWalksAroundTheWallToItsDestination) {
    BuildYard();
    NavMeshAgent* agent = Agent({0.0f, 0.0f, -6.0f});
    RunFrames(1);
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({0.0f, 0.0f, 6.0f}));
    EXPECT_TRUE(agent->pathPending());
    EXPECT_TRUE(std::isinf(agent->remainingDistance()));

    // The shortest way round the wall's end is about 17.3 units: 8.1 to its corner at x = 6, 1
    // along the end and 8.1 on to the target.
    float longestSeen = 0.0f;
    bool crossedWall = false;
    for (int frame = 0; frame < 60 * 20 && agent->hasPath(); ++frame) {
        RunFrames(1);
        const Vector3 p = agent->transform().position();
        if (std::abs(p.z) < 0.5f && std::abs(p.x) < 6.0f) crossedWall = true;
        // A pending path reports an infinite distance, which would satisfy the length check below
        // without any route having been found.
        if (!agent->pathPending()) longestSeen = std::max(longestSeen, agent->remainingDistance());
    }
    EXPECT_FALSE(crossedWall);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_LT(Flat(agent->transform().position(), {0.0f, 0.0f, 6.0f}), 0.3f);
    // Around the wall end, not the 12 units straight through it.
    EXPECT_GT(longestSeen, 14.0f);
}

TEST_F(Navigation, AgentsMeetingHeadOnKeepApart) {
    BuildYard(false);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 4; ++i) {
        // Four lanes 1 unit apart, with an agent at both ends of each.
        agents.push_back(Agent({-6.0f, 0.0f, -1.5f + i * 1.0f}));
        agents.push_back(Agent({6.0f, 0.0f, -1.5f + i * 1.0f}));
    }
    RunFrames(1);
    for (size_t i = 0; i < agents.size(); ++i) {
        const Vector3 from = agents[i]->transform().position();
        // Mirroring x and keeping z makes the two agents of a lane swap places, so they meet in
        // the middle.
        agents[i]->SetDestination({-from.x, 0.0f, from.z});
    }
    // Larger than any distance within the yard, whose diagonal is about 28.3.
    float closest = 100.0f;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        RunFrames(1);
        for (size_t a = 0; a < agents.size(); ++a)
            for (size_t b = a + 1; b < agents.size(); ++b)
                closest = std::min(
                    closest, Flat(agents[a]->transform().position(), agents[b]->transform().position()));
    }
    // Two radii of 0.5 apart, give or take the crowd's soft collision response.
    EXPECT_GT(closest, 0.75f);
    for (NavMeshAgent* agent : agents)
        EXPECT_LT(std::abs(agent->transform().position().x), 10.0f);
}

TEST_F(Navigation, WarpMovesAtOnceAndDropsThePath) {
    BuildYard();
    NavMeshAgent* agent = Agent({-5.0f, 0.0f, -5.0f});
    RunFrames(1);
    agent->SetDestination({5.0f, 0.0f, 5.0f});
    RunFrames(10);
    // Without a path here, the check after Warp would prove nothing.
    ASSERT_TRUE(agent->hasPath());
    ASSERT_TRUE(agent->Warp({3.0f, 0.0f, 7.0f}));
    EXPECT_LT(Flat(agent->transform().position(), {3.0f, 0.0f, 7.0f}), 0.01f);
    EXPECT_FALSE(agent->hasPath());
    // More frames show that the old destination no longer pulls the agent away.
    RunFrames(30);
    EXPECT_LT(Flat(agent->transform().position(), {3.0f, 0.0f, 7.0f}), 0.01f);
    // A point far off the floor is refused and the agent stays.
    EXPECT_FALSE(agent->Warp({50.0f, 0.0f, 50.0f}));
}

TEST_F(Navigation, AgentStopsAtItsStoppingDistance) {
    BuildYard(false);
    struct Case {
        float stoppingDistance;
    };
    for (Case c : {Case{0.0f}, Case{1.0f}, Case{2.5f}}) {
        SCOPED_TRACE(c.stoppingDistance);
        NavMeshAgent* agent = Agent({-7.0f, 0.0f, 0.0f});
        agent->stoppingDistance = c.stoppingDistance;
        RunFrames(1);
        agent->SetDestination({7.0f, 0.0f, 0.0f});
        WalkUntilArrived(agent, 10.0f);
        EXPECT_FALSE(agent->hasPath());
        // Lets the agent come to rest before the gap is measured.
        RunFrames(60);
        const float gap = Flat(agent->transform().position(), {7.0f, 0.0f, 0.0f});
        EXPECT_NEAR(gap, c.stoppingDistance, 0.35f);
        // With a stopping distance of zero the agent need not end exactly on the point, so 0.05 is
        // the least bound.
        EXPECT_LE(agent->remainingDistance(), std::max(c.stoppingDistance, 0.05f));
        // Takes this agent out of the crowd; otherwise it would stand near the destination and
        // push the next one aside.
        agent->gameObject()->SetActive(false);
    }
}

TEST_F(Navigation, SpeedBoundsTheWalkAndAgentsLeaveTheCrowdWhenDisabled) {
    BuildYard(false);
    NavMeshAgent* fast = Agent({-8.0f, 0.0f, 3.0f});
    NavMeshAgent* slow = Agent({-8.0f, 0.0f, -3.0f});
    slow->speed = 1.0f;
    RunFrames(1);
    EXPECT_EQ(NavMesh::CrowdCount(), 2);
    fast->SetDestination({8.0f, 0.0f, 3.0f});
    slow->SetDestination({8.0f, 0.0f, -3.0f});
    RunSeconds(2.0);
    // At speed 1 two seconds allow 2 units, with 0.05 for rounding and the frame in progress.
    EXPECT_LE(slow->transform().position().x - -8.0f, 2.0f + 0.05f);
    EXPECT_GT(fast->transform().position().x - -8.0f, 4.0f);
    slow->gameObject()->SetActive(false);
    EXPECT_EQ(NavMesh::CrowdCount(), 1);
    EXPECT_FALSE(slow->isOnNavMesh());
}

TEST_F(Navigation, CrowdGrowsPastItsCapacityKeepingTargets) {
    engine::NavMeshBuildSettings settings;
    settings.crowdCapacity = 2;
    ASSERT_TRUE(NavMesh::Build({{-10.0f, -10.0f, 10.0f, 10.0f, 0.0f}}, {}, settings));
    NavMeshAgent* first = Agent({-8.0f, 0.0f, 0.0f});
    RunFrames(1);
    // Set before the others arrive, so the target has to survive the crowd being enlarged.
    first->SetDestination({8.0f, 0.0f, 0.0f});
    RunFrames(5);
    // Four more at z = -8, -6, -4 and -2 bring the count to 5, past the capacity of 2.
    for (int i = 0; i < 4; ++i)
        Agent({-8.0f, 0.0f, -8.0f + 2.0f * i});
    RunFrames(1);
    EXPECT_EQ(NavMesh::CrowdCount(), 5);
    EXPECT_GE(NavMesh::CrowdCapacity(), 5);
    WalkUntilArrived(first, 10.0f);
    EXPECT_LT(Flat(first->transform().position(), {8.0f, 0.0f, 0.0f}), 0.3f);
}

}  // namespace
