/*
 * Collects the particle systems under its object on Awake and replays them together on Restart.
 */
#include "park/sim/SplashEffect.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"

void SplashEffect::Awake() {
    systems_ = gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true);
}

void SplashEffect::Restart() {
    for (engine::ParticleSystem* system : systems_) {
        // Clears particles left from the last splash before playing again.
        system->Stop(false, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
        system->Play(false);
    }
}
