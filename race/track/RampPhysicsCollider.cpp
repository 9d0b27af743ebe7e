/*
 * Switches the trigger's object on in OnInstantiated and off in OnDestroyed.
 */
#include "race/track/RampPhysicsCollider.h"

#include "engine/core/GameObject.h"

void RampPhysicsCollider::OnInstantiated() {
    gameObject()->SetActive(true);
}

void RampPhysicsCollider::OnDestroyed() {
    gameObject()->SetActive(false);
}
