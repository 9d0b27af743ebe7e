/*
 * Each provider is a lookup function, so a controller is found when the provider runs and need not
 * exist at the time of Install. The written return types turn each controller pointer into a
 * pointer to its interface, which keeps the controllers' own types out of the code that asks.
 */
#include "race/progress/RaceWiring.h"

#include "game/WaterMaterial.h"
#include "race/actors/CharacterController.h"
#include "race/actors/EffectController.h"
#include "race/actors/PlayerController.h"
#include "race/actors/RaceTutorial.h"
#include "race/progress/ScoreController.h"
#include "race/progress/TutorialController.h"
#include "race/track/RaceEffects.h"
#include "race/track/RacePlayer.h"
#include "race/track/RaceScore.h"
#include "race/track/RaceStandings.h"

void RaceWiring::Install() {
    RacePlayer::SetProvider([]() -> RacePlayer* { return PlayerController::Instance(); });
    RaceStandings::SetProvider([]() -> RaceStandings* { return CharacterController::Instance(); });
    RaceEffects::SetProvider([]() -> RaceEffects* { return EffectController::Instance(); });
    RaceTutorial::SetProvider([]() -> RaceTutorial* { return TutorialController::Instance(); });
    RaceScore::SetProvider([]() -> RaceScore* { return ScoreController::Instance(); });
    // The slides and their pools are water.
    WaterMaterial::Register();
}
