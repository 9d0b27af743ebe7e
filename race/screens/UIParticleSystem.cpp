/*
 * Emits bursts of image particles and ages them every Update. In a pooled system, particles wait
 * in the disabled list, move to the enabled list when emitted and return once their Lifetime runs
 * out; without pooling they are created by Emit and erased at the end. InitializePool must have
 * run before a pooled system can emit anything. Moving list nodes by splice avoids copying
 * particles.
 */
#include "race/screens/UIParticleSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void UIParticleSystem::Awake() {
    InitializePool();
}

void UIParticleSystem::OnEnable() {
    if (isInitialized && startOnEnable) EmitContinuous();
}

void UIParticleSystem::OnDisable() {
    if (isInitialized && startOnEnable) StopAllRoutines();
}

// Repeated calls do nothing, so both Awake and a controller may call it. Particles are born alive,
// which is why Disable takes effect here and hides them.
void UIParticleSystem::InitializePool() {
    if (!isPooled || isInitialized) return;
    for (int i = 0; i < amount; ++i) {
        UIParticle particle = CreateParticle();
        if (particle.Image()) particle.Image()->sprite = particleSprite;
        particle.Disable();
        disabledUIParticles.push_back(std::move(particle));
    }
    isInitialized = true;
}

// A half burst rounds down: an amount of 5 emits 2. An entry whose object is gone is logged and
// dropped, and the burst ends there.
void UIParticleSystem::Emit(bool emitHalf) {
    const int burst = emitHalf ? amount / 2 : amount;
    for (int i = 0; i < burst; ++i) {
        if (!disabledUIParticles.empty()) {
            if (!disabledUIParticles.front().particleObject) {
                engine::Log::Error("UIParticleSystem: Pooled UIParticle is null!");
                disabledUIParticles.pop_front();
                return;
            }
            enabledUIParticles.splice(enabledUIParticles.end(), disabledUIParticles,
                                      disabledUIParticles.begin());
            enabledUIParticles.back().Enable();
        } else if (isPooled) {
            return;  // every pooled particle is flying: emit fewer rather than create more
        } else {
            enabledUIParticles.push_back(CreateParticle());
        }
        // Set on every emission, so a particleSprite changed since the pool was filled also
        // reaches recycled images.
        if (engine::Image* image = enabledUIParticles.back().Image()) image->sprite = particleSprite;
    }
}

void UIParticleSystem::EmitContinuous() {
    StartRoutine(EmitContinuousRoutine());
}

void UIParticleSystem::StopEmittingContinuous() {
    StopAllRoutines();
}

// With amount 10, delay 1 and lifetimes from 1.5, the first burst launches 5; one second later
// those still fly, so a pooled system's full burst finds only the other 5.
engine::Routine UIParticleSystem::EmitContinuousRoutine() {
    co_await engine::NextFrame{};
    Emit(true);
    for (;;) {
        co_await engine::Seconds{continuousEmitDelay};
        Emit(false);
    }
}

void UIParticleSystem::Update() {
    const float dt = engine::Time::DeltaTime();
    // Walks backwards and leaves the iterator just behind a removed particle, so the next
    // decrement lands on its predecessor and none is skipped.
    for (auto it = enabledUIParticles.end(); it != enabledUIParticles.begin();) {
        --it;
        UIParticle& particle = *it;
        if (particle.IsAlive() && particle.Lifetime > 0.0f) {
            particle.Lifetime -= dt;
            // Full opacity until the last second, then a linear fade: 0.4 seconds left gives 0.4.
            float alpha = std::min(particle.Lifetime, 1.0f);
            if (particle.movement == UIParticleMovement::SingleDestination && particle.destination) {
                const float d2 = particle.SquaredDistanceToDestination();
                // Also fades close to the destination: a squared distance of 4 caps alpha at 0.75,
                // and 1 or less makes it invisible. The zero case avoids a division by zero.
                alpha = d2 > 0.0f ? std::min(alpha, 1.0f - 1.0f / d2) : 0.0f;
            }
            if (engine::Image* image = particle.Image())
                image->color = engine::Color(color.r, color.g, color.b, std::max(alpha, 0.0f));
            particle.Move();
        }
        if (particle.Lifetime <= 0.0f) {
            particle.Disable();
            if (particle.isPooled)
                disabledUIParticles.splice(disabledUIParticles.end(), enabledUIParticles, it++);
            else
                it = enabledUIParticles.erase(it);
        }
    }
}

UIParticle UIParticleSystem::CreateParticle() {
    engine::ActivationBatch batch;
    engine::GameObject* object = engine::GameObject::Create("UIParticle", gameObject());
    auto* rect = object->AddComponent<engine::RectTransform>();
    auto* image = object->AddComponent<engine::Image>();
    image->raycastTarget = false;  // a flying spark never hides a button
    if (particleImageTemplate) {
        if (const auto* from = particleImageTemplate->GetComponent<engine::RectTransform>()) {
            rect->anchorMin = from->anchorMin;
            rect->anchorMax = from->anchorMax;
            rect->pivot = from->pivot;
            rect->sizeDelta = from->sizeDelta;
        }
        image->sprite = particleImageTemplate->sprite;
    }
    // The tint comes from the system's own color, not from the template.
    image->color = color;
    if (particleMovement == UIParticleMovement::SingleDestination)
        return UIParticle(image, lifetimeMin, lifetimeMax, speedMin, speedMax, isPooled, destination);
    return UIParticle(image, lifetimeMin, lifetimeMax, speedMin, speedMax, isPooled);
}
