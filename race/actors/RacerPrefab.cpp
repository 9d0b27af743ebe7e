/*
 * Builds a racer as two objects, a root with the movement and a child tube with the collider, both
 * under the same tag. The movement is returned once it has its tube and its particles.
 */
#include "race/actors/RacerPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics3d/BoxCollider.h"
#include "race/actors/EffectPrefabs.h"
#include "race/track/Movement.h"

Movement* RacerPrefab::Create(const std::string& name, const std::string& tag, engine::GameObject* parent) {
    // Stays in scope until the return, so it spans the whole assembly.
    engine::ActivationBatch batch;
    engine::GameObject* root = engine::GameObject::Create(name, parent);
    root->tag = tag;
    auto* movement = root->AddComponent<Movement>();
    engine::GameObject* tube = engine::GameObject::Create("Tube", root);
    tube->tag = tag;
    // Booster triggers float at this height above the racer's floor point.
    tube->transform().localPosition = engine::Vector3(0.0f, tubeHeight, 0.0f);
    auto* body = tube->AddComponent<engine::BoxCollider>();
    body->size = engine::Vector3(1.8f, 1.2f, 1.8f);
    movement->tube = tube;
    EffectPrefabs::AddRacerParticles(*movement);
    return movement;
}
