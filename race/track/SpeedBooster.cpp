/*
 * Boosts a racer that enters the booster's trigger and sets the booster on the slide's tube.
 * Player and opponents get the same boost, but only the player sets off the camera effect, sound
 * and vibration.
 */
#include "race/track/SpeedBooster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics3d/BoxCollider.h"
#include "race/track/CameraController.h"
#include "race/track/Movement.h"
#include "race/track/PhysicsController.h"
#include "race/track/Slide.h"
#include "race/track/Track.h"
#include "services/AudioController.h"

namespace {

constexpr float kLift = 2.9f;

// Starts at the object itself and climbs its parents, so the collider may sit on a child of the
// racer.
Movement* MovementOnOrAbove(engine::GameObject* object) {
    for (engine::Transform* t = &object->transform(); t; t = t->parent())
        if (auto* movement = t->gameObject()->GetComponent<Movement>()) return movement;
    return nullptr;
}

}  // namespace

void SpeedBooster::OnTriggerEnter(engine::BoxCollider* other) {
    engine::GameObject* object = other->gameObject();
    const bool isPlayer = object->tag == "Player";
    if (!isPlayer && object->tag != "Opponent") return;
    Movement* movement = MovementOnOrAbove(object);
    if (!movement) {
        engine::Log::Error("No Movement script found in " + object->tag + " named " + object->name);
        return;
    }
    // Counted for player and opponents alike, once a Movement is found.
    ++timesTaken;
    if (isPlayer) {
        if (CameraController* camera = CameraController::Instance()) camera->ActivateSpeedBoosterEffect(1.0f);
        if (AudioController* audio = AudioController::Instance()) {
            audio->PlaySound(SoundType::SpeedBooster, 1.0f);
            audio->PlayVibration(engine::HapticKind::HeavyImpact);
        }
    }
    if (PhysicsController* physics = PhysicsController::Instance())
        physics->AddSpeedBoostToCharacter(movement);
}

void SpeedBooster::PlaceOnSlide(const Slide& slide) {
    Slide::TubePlace place;
    // When the tube gives no place, the booster keeps its present transform.
    if (!slide.PlaceOnTube(pathIndex, horizontalPosition, kLift, place)) return;
    transform().SetPosition(place.position);
    // Shifts the position so the curve is read from 0 at the left rim line, through 1 in the
    // middle, to 2 at the right.
    const float roll = rotationOffsetCurve.Evaluate(horizontalPosition + 1.0f) * zRotationMultiplier;
    transform().SetRotation(engine::Quaternion::LookRotation(place.forward, place.up) *
                            engine::Quaternion::Euler(20.0f, 180.0f, roll));
}
