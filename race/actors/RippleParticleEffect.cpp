/*
 * Holds the ripple a fixed distance along its racer's own up axis, so a tilted racer shifts it
 * sideways too.
 */
#include "race/actors/RippleParticleEffect.h"

#include "engine/core/GameObject.h"

void RippleParticleEffect::SetCharacterTransform(engine::Transform* transform) {
    characterTransform = transform ? transform->gameObject() : nullptr;
}

void RippleParticleEffect::LateUpdate() {
    // With no racer the ripple stays put.
    if (!characterTransform) return;
    const engine::Transform& racer = characterTransform->transform();
    transform().SetPosition(racer.position() + racer.up() * heightAboveRacer);
}
