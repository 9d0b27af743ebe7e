/*
 * Builds templates for the racers' bodies and the ramp triggers from data, then spawns, indexes
 * and commands their instances through one pool. LoadEditorValues has to run before Awake for its
 * gravity, layer pairs and templates to be the ones Awake passes on, and adding racers or ramps
 * needs the pool that Awake creates. An added racer is recorded three ways, by movement, by game
 * object and in creation order, and Initialize empties all three together. Commands for one racer
 * go through Find, while those for the whole field walk the ordered list and skip references that
 * have gone null.
 */
#include "race/track/PhysicsController.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/storage/DataReader.h"
#include "game/RaceFlow.h"
#include "race/track/Movement.h"
#include "race/track/PhysicsCharacter.h"
#include "race/track/RaceSettings.h"
#include "race/track/Ramp.h"
#include "race/track/RampPhysicsCollider.h"
#include "race/track/Slide.h"
#include "race/track/Track.h"
#include "race/track/TrackController.h"
#include "race/track/TrackCurves.h"

using engine::GameObject;
using engine::Log;

namespace {

// LoadEditorValues fills this with a braced list, by position. The field order must match that
// list: two swapped floats would still compile and end up in each other's place.
struct BodyValues {
    float maxSpeed, ironTubeMass, ironTubeSpeedResetTime, overEdgeResetSpeed;
    float radius, angularDrag;
    engine::AnimationCurve rampJump, rampSpeedBoost, speedBoost, ironTubeHit;
};

GameObject* BuildBody(GameObject* parent, const BodyValues& v) {
    GameObject* object = GameObject::Create("PhysicsCharacter", parent);
    object->layer = PhysicsCharacter::normalLayer;
    auto* body = object->AddComponent<engine::Rigidbody2D>();
    // A kinematic body ignores gravity and forces, so a freshly built racer does not start falling
    // by itself.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetAngularDrag(v.angularDrag);
    object->AddComponent<engine::CircleCollider2D>()->radius = v.radius;
    auto* character = object->AddComponent<PhysicsCharacter>();
    character->maxSpeed = v.maxSpeed;
    character->ironTubeMass = v.ironTubeMass;
    character->ironTubeSpeedResetTime = v.ironTubeSpeedResetTime;
    character->overEdgeResetSpeed = v.overEdgeResetSpeed;
    character->rampJumoCurve = v.rampJump;
    character->rampSpeedBoostCurve = v.rampSpeedBoost;
    character->speedBoostCurve = v.speedBoost;
    character->ironTubeHitCurve = v.ironTubeHit;
    // Runs only from race start, when the controller enables it.
    character->SetEnabled(false);
    return object;
}

GameObject* BuildRampTrigger(GameObject* parent, engine::Vector2 size) {
    GameObject* object = GameObject::Create("RampPhysicsCollider", parent);
    object->tag = "WaterRamp";
    auto* box = object->AddComponent<engine::BoxCollider2D>();
    // A trigger reports overlaps without pushing back, so racers pass through the ramp's box
    // instead of colliding with it.
    box->isTrigger = true;
    box->size = size;
    object->AddComponent<RampPhysicsCollider>();
    return object;
}

// The caller indexes both entries without a check of its own, so the count is settled here.
std::vector<int> Pair(const engine::DataReader& entry) {
    std::vector<int> layers = entry.Ints("layers", 0, 31);
    if (layers.size() != 2) entry.Fail("layers", "must name two layers");
    return layers;
}

}  // namespace

void PhysicsController::LoadEditorValues(const engine::DataReader& reader) {
    const engine::DataReader world = reader.Object("world");
    // Without a downward pull the riders never reach the finish.
    const std::vector<float> gravity = world.Floats("gravity", -100.0f, 100.0f);
    // The size test comes first because gravity[1] may be read only once two values are known to
    // exist. For example, [0, -9.81] passes and [0, -0.5] is rejected.
    if (gravity.size() != 2 || gravity[1] > -1.0f)
        world.Fail("gravity", "must be [x, y] with y from -100 to -1 (a downward pull)");
    gravityValue = engine::Vector2(gravity[0], gravity[1]);
    // Dropping the built-in pair makes the data replace the defaults instead of adding to them; an
    // empty list leaves no pair ignored.
    ignoredLayerPairs.clear();
    for (const engine::DataReader& entry : world.Array("ignoreLayerCollisions")) {
        const auto layers = Pair(entry);
        ignoredLayerPairs.emplace_back(layers[0], layers[1]);
    }

    const engine::DataReader c = reader.Object("physicsCharacter");
    // Box2D asserts on a negative damping or a degenerate body, so those are data errors here.
    BodyValues v{c.Float("maxSpeed", 1.0f, 1000.0f),
                 c.Float("ironTubeMass", 0.01f, 1000.0f),
                 c.Float("ironTubeSpeedResetTime", 0.0f, 600.0f),
                 c.Float("overEdgeResetSpeed", 0.0f, 1000.0f),
                 c.Float("bodyRadius", 0.01f, 100.0f),
                 c.Float("angularDrag", 0.0f, 1000.0f),
                 TrackCurves::Read(c, "rampJumoCurve"),
                 TrackCurves::Read(c, "rampSpeedBoostCurve"),
                 TrackCurves::Read(c, "speedBoostCurve"),
                 TrackCurves::Read(c, "ironTubeHitCurve")};
    const std::vector<float> rampSize = reader.Object("rampPhysicsCollider").Floats("size", 0.01f, 100.0f);
    if (rampSize.size() != 2)
        reader.Object("rampPhysicsCollider").Fail("size", "must be [width, length], each from 0.01 to 100");
    const engine::Vector2 size(rampSize[0], rampSize[1]);

    GameObject* holder = gameObject();
    // Both builders capture their values by copy, so they do not depend on this method's locals
    // staying alive.
    physicsCharacter =
        engine::CreatePrefab(
            "PhysicsCharacter", [v](GameObject* parent) { return BuildBody(parent, v); }, holder)
            ->GetComponent<::PhysicsCharacter>();
    rampPhysicsCollider = engine::CreatePrefab(
                              "RampPhysicsCollider",
                              [size](GameObject* parent) { return BuildRampTrigger(parent, size); }, holder)
                              ->GetComponent<RampPhysicsCollider>();
    // Has to stay last: a key read after this call would still count as unread.
    reader.WarnUnread();
}

void PhysicsController::Awake() {
    ControllerBehaviour::Awake();
    // Gravity and the ignored pairs go to the physics world as a whole, not just to this
    // controller's bodies.
    engine::Physics2D::SetGravity(gravityValue);
    for (const auto& [a, b] : ignoredLayerPairs)
        engine::Physics2D::IgnoreLayerCollision(a, b, true);
    physicsPool = std::make_unique<ObjectPool::Pool>();
    physicsPool->PopulatePool(physicsCharacter.Get(), 0, false);
    physicsPool->PopulatePool(rampPhysicsCollider.Get(), 0, true);
}

// Bodies go back to the pool before the list naming them is cleared. The table's slots are blanked
// but its size is kept, so the next field of racers reuses the room. Ramps are left alone;
// InitializeRamps replaces those.
void PhysicsController::Initialize() {
    for (const auto& character : characterOrder)
        if (character) physicsPool->Destroy(character.Get(), true);
    characterOrder.clear();
    for (Slot& slot : movementMap)
        slot = Slot{};
    characterCount = 0;
    gameObjectMap.clear();
}

// Can be called again for a new track, since the previous triggers are released first. Without a
// slide of at least two nodes it returns with both ramp containers empty.
void PhysicsController::InitializeRamps() {
    for (const auto& ramp : rampOrder)
        if (ramp) physicsPool->Destroy(ramp.Get(), true);
    rampOrder.clear();
    rampMap.clear();
    TrackController* tracks = TrackController::Instance();
    ::Track* track = tracks ? tracks->Track() : engine::FindObjectOfType<::Track>();
    const Slide* slide = track ? track->Slide() : nullptr;
    if (!slide || slide->NodeCount() < 2) return;
    const auto& distances = slide->NodeDistances();
    for (const Ramp* ramp : slide->Ramps()) {
        RampPhysicsCollider* trigger =
            physicsPool->Instantiate(rampPhysicsCollider.Get(), gameObject(), true);
        if (!trigger) continue;
        // A ramp authored on the last node would read past the path: its trigger sits at the end.
        const int node =
            engine::Mathf::Clamp(ramp->ClosestNodeIndex() + 1, 0, static_cast<int>(distances.size()) - 1);
        // Plane x is the negated horizontal coordinate times the circumference, and y falls as the
        // distance along the slide grows, which is why gravity drives the race. A ramp at
        // horizontal 0.25 whose node lies at distance 120 gets x of about -1.434 and y of -120.
        trigger->transform().SetPosition(
            engine::Vector3(-ramp->HorizontalPosition() * SlideCircumference, -distances[node], 0.0f));
        // Keyed by the box itself, because GetPhysicsRamp is asked with a collider.
        rampMap[trigger->GetComponent<engine::BoxCollider2D>()] = trigger;
        rampOrder.emplace_back(trigger);
    }
}

void PhysicsController::Enable() {
    for (const auto& character : characterOrder)
        if (character) character->SetEnabled(true);
}

// Not the reverse of Enable: the components stay enabled and are only marked as finished, a mark
// that Enable does not take back.
void PhysicsController::Disable() {
    for (const auto& character : characterOrder)
        if (character) character->SetPlayerFinished();
}

::PhysicsCharacter* PhysicsController::AddPhysicsCharacter(Movement* movement, bool isIronTube,
                                                           int trackOffset) {
    // Adding the same movement twice yields the racer it already has, and the new isIronTube and
    // trackOffset are ignored.
    if (::PhysicsCharacter* existing = Find(movement)) return existing;
    ::PhysicsCharacter* character = physicsPool->Instantiate(physicsCharacter.Get(), gameObject(), true);
    if (!character) return nullptr;
    Insert(movement, character);
    gameObjectMap[character->gameObject()] = character;
    characterOrder.emplace_back(character);
    // Runs after the racer is registered, so a lookup made during its setup already finds it.
    character->Initialize(movement, isIronTube, trackOffset);
    return character;
}

// Returns the slot holding this key, or the free slot where it belongs. The table must not be
// empty and its size must be a power of two, or the mask would not cover every slot. The walk ends
// because Insert keeps at least half the slots free.
size_t PhysicsController::SlotOf(const Movement* movement) const {
    // Components sit at least 16 bytes apart: the low bits say nothing; a multiply spreads the rest.
    const size_t mask = movementMap.size() - 1;
    // The shift keeps the top 24 bits of the 64-bit product, where the multiply mixes best, and
    // the mask cuts them to the table size. In a table of 64, a probe that passes slot 63 goes on
    // at slot 0.
    size_t at =
        static_cast<size_t>((reinterpret_cast<std::uintptr_t>(movement) >> 4) * 0x9E3779B97F4A7C15ull >> 40) &
        mask;
    while (movementMap[at].key && movementMap[at].key != movement)
        at = (at + 1) & mask;
    return at;
}

void PhysicsController::Insert(const Movement* movement, ::PhysicsCharacter* character) {
    // Grows before probing, so SlotOf is sure to meet a free slot. The first insert makes 64
    // slots; those hold 32 racers, and the 33rd gives 66 > 64 and doubles the table to 128.
    if (2 * (characterCount + 1) > static_cast<int>(movementMap.size())) {
        std::vector<Slot> old(std::max<size_t>(64, 2 * movementMap.size()));
        old.swap(movementMap);
        // Slots depend on the mask, so each key is placed anew in the larger table. characterCount
        // stays as it is, since no racer is added here.
        for (Slot& slot : old)
            if (slot.key) movementMap[SlotOf(slot.key)] = std::move(slot);
    }
    Slot& slot = movementMap[SlotOf(movement)];
    // A key that is already present has its character replaced and is not counted twice.
    if (!slot.key) ++characterCount;
    slot.key = movement;
    slot.character = character;
}

::PhysicsCharacter* PhysicsController::Find(const Movement* movement) const {
    // SlotOf cannot work on an empty table, as before the first insert, and a null key marks a
    // free slot.
    if (!movement || movementMap.empty()) return nullptr;
    const Slot& slot = movementMap[SlotOf(movement)];
    return slot.key ? slot.character.Get() : nullptr;
}

bool PhysicsController::PhysicsCharacterExists(const Movement* movement) const {
    return Find(movement) != nullptr;
}

// An entry whose reference has gone null counts as absent, so a key left in the map is not enough.
bool PhysicsController::PhysicsCharacterExists(const GameObject* object) const {
    auto it = gameObjectMap.find(object);
    return it != gameObjectMap.end() && it->second;
}

::PhysicsCharacter* PhysicsController::GetPhysicsCharacter(const Movement* movement) const {
    // Unlike Find, which is silent, a miss here is logged as an error; use Find where absence is
    // normal.
    if (::PhysicsCharacter* found = Find(movement)) return found;
    Log::Error("Tried to get PhysicsCharacter with " + (movement ? movement->gameObject()->name : "null") +
               " that does not exist!");
    return nullptr;
}

::PhysicsCharacter* PhysicsController::GetPhysicsCharacter(const GameObject* object) const {
    auto it = gameObjectMap.find(object);
    if (it != gameObjectMap.end() && it->second) return it->second.Get();
    Log::Error("Tried to get PhysicsCharacter with " + (object ? object->name : "null") +
               " that does not exist!");
    return nullptr;
}

// A collider that is not one of the ramp triggers gives nullptr without a log entry.
RampPhysicsCollider* PhysicsController::GetPhysicsRamp(const engine::Collider2D* collider) const {
    auto it = rampMap.find(collider);
    return it == rampMap.end() ? nullptr : it->second.Get();
}

// Reaches only racers already added. The player takes the multiplier as given, while opponents get
// a scaled share that never drops below 1: with 1.2 and an opponent upgrade of 0.8, the player
// gets 1.2 and opponents 0.96, raised to 1.
void PhysicsController::SetPlayerSpeed(float multiplier) {
    const float opponentUpgrade = RaceSettings::Current().OpponentUpgradeMultiplier;
    for (const auto& character : characterOrder) {
        if (!character) continue;
        const float m =
            character->IsPlayer() ? multiplier : engine::Mathf::Max(opponentUpgrade * multiplier, 1.0f);
        character->SetUpgradeSpeed(m);
        // Acceleration follows at nine tenths of the speed upgrade but not below 1, so 1.2 gives
        // 1.08 and 1.1 still gives 1.
        character->SetAcceleration(engine::Mathf::Max(m * 0.9f, 1.0f));
    }
}

// Splits player and opponents as SetPlayerSpeed does, but leaves speed and acceleration untouched:
// 1.5 with an opponent upgrade of 0.8 gives opponents 1.2.
void PhysicsController::SetPlayerBoost(float multiplier) {
    const float opponentUpgrade = RaceSettings::Current().OpponentUpgradeMultiplier;
    for (const auto& character : characterOrder) {
        if (!character) continue;
        character->SetBoost(character->IsPlayer() ? multiplier
                                                  : engine::Mathf::Max(opponentUpgrade * multiplier, 1.0f));
    }
}

void PhysicsController::MovePhysicsCharacterHorizontally(Movement* movement, float delta) {
    if (::PhysicsCharacter* character = Find(movement))
        character->Move(delta);
    else
        Log::Error("Tried to call Move() on PhysicsCharacter that was not added to collection");
}

// Sets a factor kept apart from the upgrade multiplier, so neither this call nor SetPlayerSpeed
// overwrites the other's value.
void PhysicsController::SetPhysicsCharacterSpeed(Movement* movement, float speed) {
    if (::PhysicsCharacter* character = Find(movement))
        character->SetSpeed(speed);
    else
        Log::Error(
            "Tried to call SetPhysicsCharacterSpeed() on PhysicsCharacter that was not added to collection");
}

// Only the racer is named; the boost's strength and duration are not the caller's to choose.
void PhysicsController::AddSpeedBoostToCharacter(Movement* movement) {
    if (::PhysicsCharacter* character = Find(movement))
        character->SetSpeedBoost();
    else
        Log::Error(
            "Tried to call AddSpeedBoostToCharacter() on PhysicsCharacter that was not added to collection");
}
