#pragma once

#include <list>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "race/screens/UIParticle.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// A screen-space particle emitter made of interface images: bursts of small
// images fly apart (or towards a destination), fade out and are recycled.
class UIParticleSystem : public engine::Component {
  public:
    // An inactive image whose size, sprite and colour each particle copies.
    engine::Image* particleImageTemplate = nullptr;
    std::string particleSprite;
    engine::Color color = engine::Color::white;
    int amount = 10;
    float lifetimeMin = 1.5f;
    float lifetimeMax = 2.0f;
    float speedMin = 5.0f;
    float speedMax = 6.0f;
    bool isPooled = true;
    float continuousEmitDelay = 1.0f;
    UIParticleMovement particleMovement = UIParticleMovement::SimpleDirectional;
    engine::RectTransform* destination = nullptr;
    bool startOnEnable = false;
    // Stable addresses: a particle keeps its place while it moves between the lists.
    std::list<UIParticle> enabledUIParticles;
    std::list<UIParticle> disabledUIParticles;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void InitializePool();
    void Emit(bool emitHalf);
    void EmitContinuous();
    void StopEmittingContinuous();
    void ChangeParticleSystemColor(const engine::Color& c) { color = c; }
    bool IsInitialized() const { return isInitialized; }

  private:
    UIParticle CreateParticle();
    engine::Routine EmitContinuousRoutine();

    bool isInitialized = false;
};
