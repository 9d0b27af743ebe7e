/*
 * Forwards the agent's requests to NavMesh, which owns the crowd, and keeps only the path flag
 * here.
 */
#include "engine/nav/NavMeshAgent.h"

#include <limits>

#include "engine/nav/NavMesh.h"

namespace engine {

void NavMeshAgent::OnEnable() {
    NavMesh::Join(*this);
}

void NavMeshAgent::OnDisable() {
    NavMesh::Leave(*this);
    hasPath_ = false;
    stoppedRemaining_ = 0.0f;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    // A refused request returns before hasPath_ changes, so an earlier path still counts.
    if (!NavMesh::RequestTarget(*this, target)) return false;
    hasPath_ = true;
    return true;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    // Cleared before the move, so the path is dropped even when the warp fails.
    hasPath_ = false;
    stoppedRemaining_ = 0.0f;
    return NavMesh::Warp(*this, position);
}

void NavMeshAgent::ResetPath() {
    NavMesh::Stop(*this);
    hasPath_ = false;
    stoppedRemaining_ = 0.0f;
}

bool NavMeshAgent::pathPending() const {
    return hasPath_ && NavMesh::IsPending(*this);
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return stoppedRemaining_;
    return NavMesh::Remaining(*this);
}

Vector3 NavMeshAgent::velocity() const {
    return NavMesh::Velocity(*this);
}

}  // namespace engine
