#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

// Walks its object over the navigation mesh, steered by the crowd: set a
// destination and the agent plans a path, accelerates, turns and stops within
// stoppingDistance of it. Enabled, it joins the crowd where its object
// stands; disabled, it leaves the crowd and forgets its path.
class NavMeshAgent : public Component {
  public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    float angularSpeed = 120.0f;  // degrees per second
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;

    void OnEnable() override;
    void OnDisable() override;

    // False when the agent is not on the mesh or no walkable point is near the target.
    bool SetDestination(const Vector3& target);
    Vector3 destination() const { return destination_; }
    // Moves the agent to a point on the mesh at once, dropping its path.
    bool Warp(const Vector3& position);
    void ResetPath();

    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    bool hasPath() const { return hasPath_; }
    bool pathPending() const;
    // Along the path; infinite while the path is pending, 0 without a destination.
    float remainingDistance() const;
    Vector3 velocity() const;

  private:
    friend class NavMesh;
    int crowdIndex_ = -1;
    Vector3 destination_;
    bool hasPath_ = false;
    float stoppedRemaining_ = 0.0f;
    // The parameters last handed to the crowd, to resend only on change.
    float appliedSpeed_ = -1.0f;
    float appliedAcceleration_ = -1.0f;
    float appliedRadius_ = -1.0f;
    float appliedHeight_ = -1.0f;
};

}  // namespace engine
