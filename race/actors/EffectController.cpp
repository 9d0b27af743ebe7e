/*
 * Places hit, splash and ripple effects from one pool and takes them back when they finish. The
 * Instantiate methods pass their copy to Record, which enters it in a map by its Key, and Update
 * polls that map for effects to return. Awake creates the pool, so it has to run before an effect
 * is asked for.
 */
#include "race/actors/EffectController.h"

#include "engine/core/GameObject.h"
#include "race/actors/ParticleEffect.h"
#include "race/actors/RippleParticleEffect.h"

void EffectController::Awake() {
    ControllerBehaviour<EffectController>::Awake();
    pool = std::make_unique<ObjectPool::Pool>();
    pool->PopulatePool(hitParticleEffect, pooledCopies, gameObject(), true);
    pool->PopulatePool(splashParticleEffect, pooledCopies, gameObject(), true);
    pool->PopulatePool(rippleParticleEffect, pooledCopies, gameObject(), true);
}

void EffectController::Update() {
    removableObjects.clear();
    // Keys are gathered first because extracting an entry inside this loop would invalidate the
    // iterator the loop stands on.
    for (const auto& [key, effect] : instantiatedParticleEffects)
        if (!effect || !effect->IsPlaying()) removableObjects.push_back(key);
    for (uint32_t key : removableObjects) {
        auto node = instantiatedParticleEffects.extract(key);
        // The reference is copied out before Reset, so the spare node holds no old effect while
        // the copy can still go back to the pool.
        engine::Ref<ParticleEffect> effect = node.mapped();
        node.mapped().Reset();
        spareNodes.push_back(std::move(node));
        // A racer destroyed with its splash took the copy along: nothing to give back.
        if (effect) pool->Destroy(effect.Get(), true);
    }
}

void EffectController::InstantiateHitParticles(const engine::Vector3& position,
                                               const engine::Quaternion& rotation) {
    // Hits stay under the controller and use the rotation as given, without the template's own
    // turn.
    Record(pool->Instantiate(hitParticleEffect, position, rotation, gameObject(), true));
}

void EffectController::InstantiateSplashParticles(const engine::Vector3& position,
                                                  const engine::Quaternion& rotation,
                                                  engine::Transform* parent) {
    if (!splashParticleEffect) return;
    // The template's rotation comes first and the caller's is applied within it; swapping the
    // factors would generally give another direction.
    const engine::Quaternion turned = splashParticleEffect->transform().rotation() * rotation;
    Record(pool->Instantiate(splashParticleEffect, position, turned, parent ? parent->gameObject() : nullptr,
                             true));
}

void EffectController::InstantiateRippleParticles(const engine::Vector3& position,
                                                  const engine::Quaternion& rotation,
                                                  engine::Transform* parent) {
    if (!rippleParticleEffect) return;
    const engine::Quaternion turned = rippleParticleEffect->transform().rotation() * rotation;
    RippleParticleEffect* ripple = pool->Instantiate(rippleParticleEffect, position, turned,
                                                     parent ? parent->gameObject() : nullptr, true);
    if (ripple) ripple->SetCharacterTransform(parent);
    Record(ripple);
}

void EffectController::Record(ParticleEffect* effect) {
    if (!effect) return;
    // Inserting a node whose key is already in the map would leave the old entry in place, so a
    // repeated Key is overwritten by assignment instead.
    if (spareNodes.empty() || instantiatedParticleEffects.count(effect->Key)) {
        instantiatedParticleEffects[effect->Key] = effect;
        return;
    }
    auto node = std::move(spareNodes.back());
    spareNodes.pop_back();
    // A node's key can be changed only while it is outside the map.
    node.key() = effect->Key;
    node.mapped() = effect;
    instantiatedParticleEffects.insert(std::move(node));
}
