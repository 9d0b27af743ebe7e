/*
 * Turns level floor rectangles and rotated boxes into a one-tile Detour mesh by way of Recast,
 * then moves agents over it with a Detour crowd. All methods work on one State, and until Build
 * has succeeded Join can only put an agent on the waiting list. Build also installs the per-frame
 * hook for Step, which sends changed agent settings to the crowd, advances it, and copies
 * positions and headings back to the transforms. An agent's crowdIndex_ and its entry in bySlot
 * describe the same fact from both ends, so they have to change together, along with count.
 */
#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {

namespace {

// Recast and Detour objects come from the libraries' own allocators, so each must go back through
// its matching free function rather than delete. The overload is picked by the pointer type.
struct MeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
    void operator()(rcHeightfield* hf) const { rcFreeHeightField(hf); }
    void operator()(rcCompactHeightfield* chf) const { rcFreeCompactHeightfield(chf); }
    void operator()(rcContourSet* cset) const { rcFreeContourSet(cset); }
    void operator()(rcPolyMesh* mesh) const { rcFreePolyMesh(mesh); }
    void operator()(rcPolyMeshDetail* mesh) const { rcFreePolyMeshDetail(mesh); }
};
template <class T>
using Owned = std::unique_ptr<T, MeshDeleter>;

// Build gives this bit to walkable polygons and the query filter demands it; a polygon with flags
// 0 is passed over.
constexpr unsigned short kWalkFlag = 1;
// How far from a requested point the mesh is searched for the closest walkable point.
constexpr float kSearchExtents[3] = {2.0f, 4.0f, 2.0f};
// Closer than this to its target an agent counts as arrived even with no stopping distance.
constexpr float kArrivedDistance = 0.05f;

// Members are destroyed in reverse order, so the crowd and the query go before the mesh they point
// into. Keep mesh declared first.
struct State {
    Owned<dtNavMesh> mesh;
    Owned<dtNavMeshQuery> query;
    Owned<dtCrowd> crowd;
    dtQueryFilter filter;
    NavMeshBuildSettings settings;
    // capacity is the number of crowd slots and the length of bySlot; count is how many of them
    // are occupied.
    int capacity = 0;
    int count = 0;
    std::vector<NavMeshAgent*> bySlot;   // crowd slot -> agent
    std::vector<NavMeshAgent*> enabled;  // every enabled agent, on the mesh or waiting for one
};

State& S() {
    return Current<State>();
}

Vector3 ToVector(const float* v) {
    return {v[0], v[1], v[2]};
}

void Store(const Vector3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// The ranges scale with the agent's size: a radius of 0.5 looks 4 units around for neighbours and
// optimises its path over 15. maxSpeed is the full speed here; Step replaces it with a lower one
// while the agent brakes.
dtCrowdAgentParams ParamsFor(NavMeshAgent& agent) {
    dtCrowdAgentParams p{};
    p.radius = agent.radius;
    p.height = agent.height;
    p.maxAcceleration = agent.acceleration;
    p.maxSpeed = agent.speed;
    p.collisionQueryRange = agent.radius * 8.0f;
    p.pathOptimizationRange = agent.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Index 0 is the avoidance set that MakeCrowd tunes.
    p.obstacleAvoidanceType = 0;
    // This selects a filter inside the crowd, not State::filter. Its defaults accept polygons with
    // any flag set, so kWalkFlag passes there too.
    p.queryFilterType = 0;
    p.userData = &agent;
    return p;
}

// Needs a live query, so callers check for a crowd first. The extents reach that far to each side
// of the point: 2 means a box 4 wide. The lookup also reports success when the box holds no
// polygon, leaving ref at 0, hence the second test; nearest is only meaningful when this returns
// true.
bool Nearest(const Vector3& point, const float* extents, dtPolyRef& ref, float* nearest) {
    State& s = S();
    float p[3];
    Store(point, p);
    ref = 0;
    return dtStatusSucceed(s.query->findNearestPoly(p, extents, &s.filter, &ref, nearest)) && ref != 0;
}

// Works on a local crowd and installs it only once init has succeeded, so a failure leaves the old
// crowd, capacity and slots as they were. On success all slots are empty; resetting count and each
// crowdIndex_ is up to the caller.
bool MakeCrowd(int capacity) {
    State& s = S();
    Owned<dtCrowd> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, s.settings.maxAgentRadius, s.mesh.get())) return false;
    // Few samples: visitors in a park need to pass each other, not dance around.
    dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    // Five directions on two rings plus the centre give about 11 candidate velocities, tried in a
    // single pass.
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &avoid);
    s.crowd = std::move(crowd);
    s.capacity = capacity;
    s.bySlot.assign(static_cast<size_t>(capacity), nullptr);
    return true;
}

}  // namespace

// The previous mesh is dropped before the input is checked, so after a failed build there is no
// mesh at all. The enabled list survives, and the next successful build places those agents again
// from their transform positions.
bool NavMesh::Build(const std::vector<NavFloor>& floor, const std::vector<NavObstacle>& obstacles,
                    const NavMeshBuildSettings& settings) {
    State& s = S();
    // Join takes an index of 0 or more to mean the agent is already placed, so old indices must be
    // cleared or the rejoin at the end would skip these agents.
    for (int i = 0; i < s.capacity; ++i)
        if (NavMeshAgent* agent = s.bySlot[static_cast<size_t>(i)]) agent->crowdIndex_ = -1;
    s.crowd.reset();
    s.query.reset();
    s.mesh.reset();
    s.count = 0;
    s.capacity = 0;
    s.bySlot.clear();
    s.settings = settings;
    if (floor.empty()) {
        Log::Error("NavMesh: no floor to build on");
        return false;
    }

    float bmin[3] = {floor[0].minX, floor[0].y, floor[0].minZ};
    float bmax[3] = {floor[0].maxX, floor[0].y, floor[0].maxZ};
    for (const NavFloor& f : floor) {
        bmin[0] = std::min(bmin[0], f.minX);
        bmin[1] = std::min(bmin[1], f.y);
        bmin[2] = std::min(bmin[2], f.minZ);
        bmax[0] = std::max(bmax[0], f.maxX);
        bmax[1] = std::max(bmax[1], f.y);
        bmax[2] = std::max(bmax[2], f.maxZ);
    }
    // Floors that all lie at one height would otherwise give a box with no height. Floors at 0 and
    // 3 with an agentHeight of 2 span -1 to 6. The lower bound also serves as the bottom of every
    // obstacle volume below.
    bmin[1] -= 1.0f;
    bmax[1] += settings.agentHeight + 1.0f;

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = 45.0f;
    // These three are in cells. Height and radius round up and climb rounds down, so the grid
    // never allows a tighter gap or a higher step than asked: with cells 0.3 high, a height of 2
    // becomes 7 cells and a climb of 0.5 becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region sizes count cells, so they shift with cellSize: at 0.25, isolated areas under 64
    // cells (4 square units) are discarded, and regions under 400 cells are merged into neighbours
    // where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour accepts at most 6 vertices per polygon; a larger value makes dtCreateNavMeshData
    // fail.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    dtVcopy(cfg.bmin, bmin);
    dtVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    std::vector<float> verts;
    std::vector<int> tris;
    // Each floor adds four vertices of its own and two triangles wound to face up. For the second
    // floor base is 4, giving triangles 4, 5, 6 and 4, 6, 7.
    for (const NavFloor& f : floor) {
        const int base = static_cast<int>(verts.size() / 3);
        const float corners[12] = {f.minX, f.y, f.minZ, f.minX, f.y, f.maxZ,
                                   f.maxX, f.y, f.maxZ, f.maxX, f.y, f.minZ};
        verts.insert(verts.end(), corners, corners + 12);
        const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        tris.insert(tris.end(), quad, quad + 6);
    }
    // Floors are level, so every triangle is marked walkable outright with no slope test.
    const std::vector<unsigned char> areas(tris.size() / 3, RC_WALKABLE_AREA);

    Owned<rcHeightfield> hf(rcAllocHeightfield());
    Owned<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    Owned<rcContourSet> cset(rcAllocContourSet());
    Owned<rcPolyMesh> pmesh(rcAllocPolyMesh());
    Owned<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    // The chain stops at the first failure, so a failed allocation is caught before anything
    // dereferences it.
    bool ok = hf && chf && cset && pmesh && dmesh &&
              rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) &&
              rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                                   areas.data(), static_cast<int>(tris.size() / 3), *hf, cfg.walkableClimb);
    if (ok) {
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf);
        // Takes the walkable mark from spots without headroom: with floors at 0 and 1 and an
        // agentHeight of 2, the part of the lower floor under the upper one is closed.
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);
        ok = rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf);
    }
    if (ok) {
        // Only yaw is applied, so a box stays upright. At 90 degrees the corner (2, 0, 1) turns to
        // (1, 0, -2), swapping width and depth. As the blocked volume starts below the lowest
        // floor, a box hanging overhead closes the floors under it too.
        for (const NavObstacle& o : obstacles) {
            const Quaternion turn = Quaternion::Euler(0.0f, o.yawDegrees, 0.0f);
            const float hx = o.size.x * 0.5f, hz = o.size.z * 0.5f;
            const Vector3 local[4] = {{-hx, 0, -hz}, {-hx, 0, hz}, {hx, 0, hz}, {hx, 0, -hz}};
            float footprint[12];
            for (int k = 0; k < 4; ++k)
                Store(o.center + turn * local[k], footprint + 3 * k);
            // Anything from well below the floor up to the box top is blocked.
            rcMarkConvexPolyArea(&ctx, footprint, 4, bmin[1], o.center.y + o.size.y * 0.5f, RC_NULL_AREA,
                                 *chf);
        }
        // Erosion has to follow the obstacle marking: it pulls the walkable area back by the agent
        // radius from boxes as well as floor edges, which lets an agent's centre walk right up to
        // the mesh border.
        ok =
            rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) && rcBuildDistanceField(&ctx, *chf) &&
            rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) &&
            rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset) &&
            rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh) &&
            rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
    }
    // The stages can all succeed and still leave nothing, for example when a floor is narrower
    // than twice the agent radius and erodes away.
    if (!ok || pmesh->npolys == 0) {
        Log::Error("NavMesh: the floor has no walkable area");
        return false;
    }
    // Recast leaves polygon flags at 0, which the filter would reject everywhere.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    // Unlike cfg, the walkable sizes here are in world units. The vertices are still in cells, so
    // cs, ch and bmin are needed to place them. The arrays are copied into data, so the Recast
    // objects may die with this function.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    dtVcopy(params.bmin, pmesh->bmin);
    dtVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Log::Error("NavMesh: the walkable area is too large for one tile");
        return false;
    }
    s.mesh.reset(dtAllocNavMesh());
    // DT_TILE_FREE_DATA hands data to the mesh only when init succeeds; on failure it still
    // belongs to this function and is freed by hand.
    if (!s.mesh || dtStatusFailed(s.mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        s.mesh.reset();
        Log::Error("NavMesh: could not set up the mesh");
        return false;
    }
    s.query.reset(dtAllocNavMeshQuery());
    s.query->init(s.mesh.get(), 2048);
    s.filter.setIncludeFlags(kWalkFlag);
    s.filter.setExcludeFlags(0);
    // At least one slot, because GrowCrowd doubles the capacity and zero would stay zero.
    MakeCrowd(std::max(1, settings.crowdCapacity));

    Application::SetHook(FrameStage::AfterUpdate, "navigation", [] { NavMesh::Step(Time::DeltaTime()); });
    // Join can append to enabled, so the loop walks a copy that cannot be invalidated.
    const std::vector<NavMeshAgent*> waiting = s.enabled;
    for (NavMeshAgent* agent : waiting)
        Join(*agent);
    return true;
}

// A full crowd is rebuilt twice as large; every agent keeps its place and target.
void NavMesh::GrowCrowd() {
    State& s = S();
    // Held by value, because the dtCrowdAgent pointers die with the old crowd when MakeCrowd
    // replaces it.
    struct Moving {
        NavMeshAgent* agent;
        Vector3 position;
        dtPolyRef targetRef;
        float target[3];
        bool hasTarget;
    };
    std::vector<Moving> moving;
    for (int i = 0; i < s.capacity; ++i) {
        NavMeshAgent* agent = s.bySlot[static_cast<size_t>(i)];
        if (!agent) continue;
        const dtCrowdAgent* ag = s.crowd->getAgent(i);
        Moving m{agent, ToVector(ag->npos), ag->targetRef, {}, ag->targetState != DT_CROWDAGENT_TARGET_NONE};
        dtVcopy(m.target, ag->targetPos);
        moving.push_back(m);
        agent->crowdIndex_ = -1;
    }
    MakeCrowd(s.capacity * 2);
    s.count = 0;
    for (Moving& m : moving) {
        float p[3];
        Store(m.position, p);
        dtCrowdAgentParams params = ParamsFor(*m.agent);
        const int slot = s.crowd->addAgent(p, &params);
        m.agent->crowdIndex_ = slot;
        s.bySlot[static_cast<size_t>(slot)] = m.agent;
        ++s.count;
        // Polygon references stay valid since only the crowd is replaced, not the mesh. The route
        // itself is searched for again.
        if (m.hasTarget && m.targetRef) s.crowd->requestMoveTarget(slot, m.targetRef, m.target);
    }
}

// The crowd is the last thing Build creates, so its presence implies a mesh and a query. The other
// methods test s.crowd on the same grounds.
bool NavMesh::IsBuilt() {
    return S().crowd != nullptr;
}

bool NavMesh::SamplePosition(const Vector3& point, float searchRadius, Vector3& hit) {
    if (!IsBuilt()) return false;
    const float extents[3] = {searchRadius, kSearchExtents[1], searchRadius};
    dtPolyRef ref = 0;
    float nearest[3];
    if (!Nearest(point, extents, ref, nearest)) return false;
    hit = ToVector(nearest);
    return true;
}

// The crowd owns the position of every placed agent: a transform moved by other code is
// overwritten here, so use Warp to relocate one.
void NavMesh::Step(float deltaSeconds) {
    State& s = S();
    if (!s.crowd || deltaSeconds <= 0.0f || s.count == 0) return;
    for (int i = 0; i < s.capacity; ++i) {
        NavMeshAgent* agent = s.bySlot[static_cast<size_t>(i)];
        if (!agent) continue;
        // Brakes so as to come to rest at the stopping distance rather than overshoot it.
        float speed = agent->speed;
        if (agent->hasPath_ && agent->stoppingDistance > 0.0f && !IsPending(*agent)) {
            const float left = std::max(0.0f, Remaining(*agent) - agent->stoppingDistance);
            // From v * v = 2 * a * s: with acceleration 8 and 1 unit left the limit is 4, and it
            // falls as the agent closes in. The floor of 0.2 keeps it creeping forward, since a
            // speed fading to zero might never reach the stopping distance.
            speed = std::min(speed, std::max(0.2f, std::sqrt(2.0f * agent->acceleration * left)));
        }
        // The applied fields record what the crowd was last given, so unchanged agents cost no
        // update.
        if (speed != agent->appliedSpeed_ || agent->acceleration != agent->appliedAcceleration_ ||
            agent->radius != agent->appliedRadius_ || agent->height != agent->appliedHeight_) {
            dtCrowdAgentParams params = ParamsFor(*agent);
            params.maxSpeed = speed;
            s.crowd->updateAgentParameters(i, &params);
            agent->appliedSpeed_ = speed;
            agent->appliedAcceleration_ = agent->acceleration;
            agent->appliedRadius_ = agent->radius;
            agent->appliedHeight_ = agent->height;
        }
    }
    s.crowd->update(deltaSeconds, nullptr);
    for (int i = 0; i < s.capacity; ++i) {
        NavMeshAgent* agent = s.bySlot[static_cast<size_t>(i)];
        if (!agent) continue;
        const dtCrowdAgent* ag = s.crowd->getAgent(i);
        Transform& t = agent->transform();
        t.SetPosition(ToVector(ag->npos));
        // Height is dropped so agents stay upright on slopes. Below 0.01 units per second the
        // heading is kept, as LookRotation would give the identity for a zero vector and swing the
        // agent towards +z. The turn is limited in degrees: an angularSpeed of 120 over 0.02
        // seconds allows 2.4.
        const Vector3 flat(ag->vel[0], 0.0f, ag->vel[2]);
        if (flat.SqrMagnitude() > 1e-4f)
            t.SetRotation(Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation(flat),
                                                    agent->angularSpeed * deltaSeconds));
        if (!agent->hasPath_) continue;
        // With no route to measure, the distance left is taken in a straight line.
        if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            agent->hasPath_ = false;
            agent->stoppedRemaining_ = Vector3::Distance(t.position(), agent->destination_);
            continue;
        }
        if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) continue;
        const float remaining = Remaining(*agent);
        if (remaining <= std::max(agent->stoppingDistance, kArrivedDistance)) {
            // Dropping the target does not clear the current velocity, so it is zeroed as well;
            // otherwise the agent would coast past this point while slowing down.
            s.crowd->resetMoveTarget(i);
            dtCrowdAgent* editable = s.crowd->getEditableAgent(i);
            dtVset(editable->vel, 0.0f, 0.0f, 0.0f);
            dtVset(editable->nvel, 0.0f, 0.0f, 0.0f);
            dtVset(editable->dvel, 0.0f, 0.0f, 0.0f);
            agent->hasPath_ = false;
            agent->stoppedRemaining_ = remaining;
        }
    }
}

// Unlike Build, this forgets the enabled agents too, so a later Build places none of them until
// they join again.
void NavMesh::Reset() {
    State& s = S();
    s.crowd.reset();
    s.query.reset();
    s.mesh.reset();
    s.capacity = 0;
    s.count = 0;
    s.bySlot.clear();
    s.enabled.clear();
}

int NavMesh::CrowdCount() {
    return S().count;
}

int NavMesh::CrowdCapacity() {
    return S().capacity;
}

// Returns whether the agent holds a crowd slot. It is listed as enabled even when that fails, so
// the next Build tries again; repeated calls do not list it twice. Success moves the transform
// onto the mesh.
bool NavMesh::Join(NavMeshAgent& agent) {
    State& s = S();
    if (std::find(s.enabled.begin(), s.enabled.end(), &agent) == s.enabled.end()) s.enabled.push_back(&agent);
    if (!s.crowd || agent.crowdIndex_ >= 0) return agent.crowdIndex_ >= 0;
    dtPolyRef ref = 0;
    float nearest[3];
    if (!Nearest(agent.transform().position(), kSearchExtents, ref, nearest)) return false;
    // addAgent refuses when every slot is taken, so room is made first: 4 of 4 becomes 4 of 8.
    if (s.count >= s.capacity) GrowCrowd();
    const dtCrowdAgentParams params = ParamsFor(agent);
    const int slot = s.crowd->addAgent(nearest, &params);
    if (slot < 0) return false;
    agent.crowdIndex_ = slot;
    agent.appliedSpeed_ = agent.speed;
    agent.appliedAcceleration_ = agent.acceleration;
    agent.appliedRadius_ = agent.radius;
    agent.appliedHeight_ = agent.height;
    s.bySlot[static_cast<size_t>(slot)] = &agent;
    ++s.count;
    agent.transform().SetPosition(ToVector(nearest));
    return true;
}

void NavMesh::Leave(NavMeshAgent& agent) {
    State& s = S();
    auto it = std::find(s.enabled.begin(), s.enabled.end(), &agent);
    // Order in the list does not matter, so the last entry fills the gap instead of shifting the
    // rest.
    if (it != s.enabled.end()) {
        *it = s.enabled.back();
        s.enabled.pop_back();
    }
    const int slot = agent.crowdIndex_;
    agent.crowdIndex_ = -1;
    // bySlot must confirm that the slot is still this agent's; an index kept from an earlier crowd
    // could otherwise remove somebody else.
    if (!s.crowd || slot < 0 || slot >= s.capacity || s.bySlot[static_cast<size_t>(slot)] != &agent) return;
    s.crowd->removeAgent(slot);
    s.bySlot[static_cast<size_t>(slot)] = nullptr;
    --s.count;
}

bool NavMesh::Warp(NavMeshAgent& agent, const Vector3& position) {
    State& s = S();
    if (!s.crowd) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    // The destination is checked before the slot is given up, so a failed warp leaves the agent
    // where it was. A successful one re-adds it, which drops its velocity and target.
    if (!Nearest(position, kSearchExtents, ref, nearest)) return false;
    const int slot = agent.crowdIndex_;
    if (slot >= 0) {
        s.crowd->removeAgent(slot);
        s.bySlot[static_cast<size_t>(slot)] = nullptr;
        --s.count;
        agent.crowdIndex_ = -1;
    }
    agent.transform().SetPosition(ToVector(nearest));
    return Join(agent);
}

// True means the request was accepted, not that a route exists: the search runs during later
// Steps, with IsPending true meanwhile. destination_ holds the snapped point on the mesh rather
// than the raw target.
bool NavMesh::RequestTarget(NavMeshAgent& agent, const Vector3& target) {
    State& s = S();
    if (!s.crowd || agent.crowdIndex_ < 0) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    if (!Nearest(target, kSearchExtents, ref, nearest)) return false;
    if (!s.crowd->requestMoveTarget(agent.crowdIndex_, ref, nearest)) return false;
    agent.destination_ = ToVector(nearest);
    return true;
}

// Velocity is left alone here, so the agent slows within its acceleration limit instead of halting
// at once as on arrival.
void NavMesh::Stop(NavMeshAgent& agent) {
    State& s = S();
    if (s.crowd && agent.crowdIndex_ >= 0) s.crowd->resetMoveTarget(agent.crowdIndex_);
}

bool NavMesh::IsPending(const NavMeshAgent& agent) {
    State& s = S();
    if (!s.crowd || agent.crowdIndex_ < 0) return false;
    const unsigned char state = s.crowd->getAgent(agent.crowdIndex_)->targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Infinity while the route is still being searched for, so that no caller mistakes a pending
// request for an arrival; 0 for an agent without a slot.
float NavMesh::Remaining(const NavMeshAgent& agent) {
    State& s = S();
    if (!s.crowd || agent.crowdIndex_ < 0) return 0.0f;
    const dtCrowdAgent* ag = s.crowd->getAgent(agent.crowdIndex_);
    if (IsPending(agent)) return std::numeric_limits<float>::infinity();
    const float* from = ag->npos;
    float total = 0.0f;
    for (int k = 0; k < ag->ncorners; ++k) {
        const float* corner = &ag->cornerVerts[k * 3];
        total += dtVdist(from, corner);
        from = corner;
    }
    // The crowd keeps only the next few corners. From the origin, corners (3, 0, 0) and (3, 0, 4)
    // make 7; if the last is not the path's end and the target is (3, 0, 10), the straight 6
    // brings it to 13. On a winding route this underestimates.
    if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
        total += dtVdist(from, ag->targetPos);
    return total;
}

Vector3 NavMesh::Velocity(const NavMeshAgent& agent) {
    State& s = S();
    if (!s.crowd || agent.crowdIndex_ < 0) return Vector3::zero;
    return ToVector(s.crowd->getAgent(agent.crowdIndex_)->vel);
}

}  // namespace engine
