#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

enum class UIParticleMovement { SimpleDirectional = 0, SingleDestination = 1 };

// One image of a UIParticleSystem: it flies from the system's origin for a
// random lifetime, then rests hidden (pooled) or is destroyed.
class UIParticle {
  public:
    float lifetimeMin = 0.0f;
    float lifetimeMax = 0.0f;
    float speedMin = 0.0f;
    float speedMax = 0.0f;
    bool isPooled = true;
    UIParticleMovement movement = UIParticleMovement::SimpleDirectional;
    engine::Ref<engine::RectTransform> destination;
    float startLifeTime = 0.0f;
    float speed = 0.0f;
    // Canvas units: UI objects are placed by their rectangles, not by world transforms.
    engine::Vector3 startPosition;
    engine::Vector3 direction;
    engine::Ref<engine::GameObject> particleObject;
    float Lifetime = 0.0f;

    UIParticle(engine::Image* image, float lifetimeMin, float lifetimeMax, float speedMin, float speedMax,
               bool isPooled);
    UIParticle(engine::Image* image, float lifetimeMin, float lifetimeMax, float speedMin, float speedMax,
               bool isPooled, engine::RectTransform* destination);

    bool IsAlive() const { return isAlive_; }
    engine::Image* Image() const { return image_.Get(); }

    void Move();
    void Enable();
    void Disable();
    // Squared distance in x and y to the destination, in canvas units; 0 without one.
    float SquaredDistanceToDestination() const;

  private:
    void Restart();
    engine::Vector3 CanvasPosition() const;
    void SetCanvasPosition(const engine::Vector3& position);

    engine::Ref<engine::Image> image_;
    bool isAlive_ = true;
};
