/*
 * Fills each listed system's pool early; empty references are skipped.
 */
#include "race/screens/UIParticleController.h"

#include "race/screens/UIParticleSystem.h"

void UIParticleController::Initialize() {
    for (const auto& system : uiParticleSystems)
        if (system) system->InitializePool();
}
