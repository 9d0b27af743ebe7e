/*
 * Takes a pooled effect through its life: its particle systems are collected once, played on each
 * take from the pool and hidden on each return.
 */
#include "race/actors/ParticleEffect.h"

#include "engine/core/GameObject.h"

void ParticleEffect::OnPopulated() {
    gameObject()->SetActive(false);
    // Passing true includes inactive objects, needed because the object was just switched off.
    ParticleSystems = gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true);
}

void ParticleEffect::OnInstantiated() {
    gameObject()->SetActive(true);
    for (engine::ParticleSystem* system : ParticleSystems)
        system->Play();
    Active = true;
    // Each use gets a new key, so two uses of one pooled object can be told apart.
    Key = nextKey++;
}

void ParticleEffect::OnDestroyed() {
    gameObject()->SetActive(false);
    Active = false;
}

bool ParticleEffect::IsPlaying() const {
    for (const engine::ParticleSystem* system : ParticleSystems)
        if (system->isPlaying()) return true;
    return false;
}
