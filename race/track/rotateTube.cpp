/*
 * Fires the animator's Rotate trigger at a fixed interval, first after one full interval.
 */
#include "race/track/rotateTube.h"

#include "engine/core/GameObject.h"

void rotateTube::Start() {
    tubeanime = GetComponent<engine::Animator>();
    InvokeRepeating([this] { Swingrotate(); }, swingInterval, swingInterval);
}

void rotateTube::Swingrotate() {
    if (tubeanime) tubeanime->SetTrigger("Rotate");
}
