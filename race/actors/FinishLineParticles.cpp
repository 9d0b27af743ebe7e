/*
 * Puts the particles at the slide's last node, turned towards the node before it.
 */
#include "race/actors/FinishLineParticles.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "race/track/Slide.h"

void FinishLineParticles::Validate() {
    if (!gameObject()->activeInHierarchy()) return;
    const Slide* path = slide ? slide.Get() : engine::FindObjectOfType<Slide>();
    // A direction needs two nodes: with five, the look runs from node 4 to node 3.
    if (!path || path->NodeCount() < 2) return;
    const int last = path->NodeCount() - 1;
    const engine::Vector3 l = path->WorldPosition(last), p = path->WorldPosition(last - 1);
    const engine::Quaternion r = engine::Quaternion::LookRotation(p - l, path->WorldNormal(last));
    transform().SetPosition(l + r * offset);
    transform().SetRotation(r);
}
