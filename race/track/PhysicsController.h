#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/SingletonBehaviour.h"
#include "services/Pool.h"

class Movement;
class PhysicsCharacter;
class RampPhysicsCollider;
namespace engine {
class Collider2D;
class DataReader;
class GameObject;
}  // namespace engine

// Owns the racers' bodies in the unrolled plane and the ramp triggers, both
// from its pool, and forwards speed, upgrade and steering commands to them.
class PhysicsController : public ControllerBehaviour<PhysicsController> {
  public:
    static constexpr float SlideCircumference = 5.734426f;

    // Editor values: the body and ramp-trigger templates.
    engine::Ref<::PhysicsCharacter> physicsCharacter;
    engine::Ref<RampPhysicsCollider> rampPhysicsCollider;

    // Builds both templates from the race physics data (world, body and trigger values).
    void LoadEditorValues(const engine::DataReader& reader);

    void Awake() override;
    void Initialize() override;
    void InitializeRamps();
    void Enable() override;
    void Disable() override;

    ::PhysicsCharacter* AddPhysicsCharacter(Movement* movement, bool isIronTube, int trackOffset);
    bool PhysicsCharacterExists(const Movement* movement) const;
    bool PhysicsCharacterExists(const engine::GameObject* object) const;
    ::PhysicsCharacter* GetPhysicsCharacter(const Movement* movement) const;
    ::PhysicsCharacter* GetPhysicsCharacter(const engine::GameObject* object) const;
    RampPhysicsCollider* GetPhysicsRamp(const engine::Collider2D* collider) const;
    void SetPlayerSpeed(float multiplier);
    void SetPlayerBoost(float multiplier);
    void MovePhysicsCharacterHorizontally(Movement* movement, float delta);
    void SetPhysicsCharacterSpeed(Movement* movement, float speed);
    void AddSpeedBoostToCharacter(Movement* movement);

    int CharacterCount() const { return characterCount; }
    int RampCount() const { return static_cast<int>(rampMap.size()); }
    // The body of a registered racer, or nullptr.
    ::PhysicsCharacter* Find(const Movement* movement) const;

  private:
    // Every opponent looks itself up each frame: an open-addressed table (kept at most half full)
    // answers in one probe where a sorted list took five hard-to-predict ones.
    struct Slot {
        const Movement* key = nullptr;
        engine::Ref<::PhysicsCharacter> character;
    };
    std::vector<Slot> movementMap;
    int characterCount = 0;
    size_t SlotOf(const Movement* movement) const;
    void Insert(const Movement* movement, ::PhysicsCharacter* character);
    std::map<const engine::GameObject*, engine::Ref<::PhysicsCharacter>> gameObjectMap;
    std::map<const engine::Collider2D*, engine::Ref<RampPhysicsCollider>> rampMap;
    std::unique_ptr<ObjectPool::Pool> physicsPool;
    // Keys in creation order, so walks over the bodies are the same on every run.
    std::vector<engine::Ref<::PhysicsCharacter>> characterOrder;
    std::vector<engine::Ref<RampPhysicsCollider>> rampOrder;
    engine::Vector2 gravityValue{0.0f, -9.81f};
    std::vector<std::pair<int, int>> ignoredLayerPairs{{11, 12}};
};
