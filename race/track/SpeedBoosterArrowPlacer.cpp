/*
 * Switches its own object off as soon as it wakes.
 */
#include "race/track/SpeedBoosterArrowPlacer.h"

#include "engine/core/GameObject.h"

void SpeedBoosterArrowPlacer::Awake() {
    gameObject()->SetActive(false);
}
