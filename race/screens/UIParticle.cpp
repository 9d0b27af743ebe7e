/*
 * Moves one UI image as a particle, either drifting in a random direction or blending from that
 * drift onto a destination rectangle. Restart draws new random values for each life, Enable and
 * Disable begin and end it, and Move takes one step. Move reads Lifetime without lowering it, so
 * its caller has to see that it runs down.
 */
#include "race/screens/UIParticle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::Vector3 Centre(const engine::RectTransform& rect) {
    const engine::Rect r = rect.CanvasRect();
    return engine::Vector3(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f);
}

}  // namespace

UIParticle::UIParticle(engine::Image* image, float lifetimeMin, float lifetimeMax, float speedMin,
                       float speedMax, bool isPooled)
    : lifetimeMin(lifetimeMin),
      lifetimeMax(lifetimeMax),
      speedMin(speedMin),
      speedMax(speedMax),
      isPooled(isPooled),
      particleObject(image ? image->gameObject() : nullptr),
      image_(image) {
    Restart();
}

UIParticle::UIParticle(engine::Image* image, float lifetimeMin, float lifetimeMax, float speedMin,
                       float speedMax, bool isPooled, engine::RectTransform* destination)
    : UIParticle(image, lifetimeMin, lifetimeMax, speedMin, speedMax, isPooled) {
    movement = UIParticleMovement::SingleDestination;
    this->destination = destination;
}

void UIParticle::Restart() {
    Lifetime = startLifeTime = engine::Random::Range(lifetimeMin, lifetimeMax);
    speed = engine::Random::Range(speedMin, speedMax);
    const float x = engine::Random::Range(-1.0f, 1.0f), y = engine::Random::Range(-1.0f, 1.0f);
    // x and y are drawn separately, so the length varies too: speed 10 with 0.5 and -0.2 gives (5,
    // -2).
    direction = engine::Vector3(x * speed, y * speed, 0.0f);
    if (!particleObject) return;
    particleObject->transform().localPosition = engine::Vector3::zero;
    // Read after the reset to zero, otherwise the new flight would start where the last one ended.
    startPosition = CanvasPosition();
}

void UIParticle::Enable() {
    if (isAlive_) return;
    Restart();
    if (particleObject) particleObject->SetActive(true);
    isAlive_ = true;
}

void UIParticle::Disable() {
    if (!isAlive_) return;
    if (particleObject) {
        // A pooled object is kept for the next Enable; any other is destroyed.
        if (isPooled)
            particleObject->SetActive(false);
        else
            engine::Destroy(particleObject.Get());
    }
    isAlive_ = false;
}

void UIParticle::Move() {
    if (!particleObject) return;
    engine::Transform& t = particleObject->transform();
    if (movement == UIParticleMovement::SimpleDirectional) {
        // A fixed offset per frame, as designed: faster frames fly faster.
        t.localPosition = t.localPosition + direction;
        return;
    }
    if (!destination) return;
    const float elapsed = startLifeTime - Lifetime;
    const engine::Vector3 drifted = startPosition + direction * (speed * elapsed);
    // With 0.5 elapsed of 2 the share is 0.25, a quarter of the way from the drift point to the
    // target. At 1 the particle sits on the target however far it drifted; a zero lifetime puts it
    // there at once.
    const float share = startLifeTime > 0.0f ? engine::Mathf::Clamp01(elapsed / startLifeTime) : 1.0f;
    engine::Vector3 target = Centre(*destination);
    target.z = drifted.z;
    SetCanvasPosition(drifted + (target - drifted) * share);
}

float UIParticle::SquaredDistanceToDestination() const {
    // A missing end also gives zero, the same value as arrival.
    if (!destination || !particleObject) return 0.0f;
    const engine::Vector3 d = Centre(*destination) - CanvasPosition();
    return d.x * d.x + d.y * d.y;
}

engine::Vector3 UIParticle::CanvasPosition() const {
    const auto* rect = particleObject ? particleObject->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? Centre(*rect) : engine::Vector3::zero;
}

void UIParticle::SetCanvasPosition(const engine::Vector3& position) {
    engine::Transform& t = particleObject->transform();
    const engine::Vector3 now = CanvasPosition();
    // The local offset moves the rectangle scaled by the parents above it.
    const engine::Transform* parent = t.parent();
    // Under a parent scaled by 2, a canvas move of 10 needs a local step of 5. The x scale serves
    // both axes, and zero counts as 1 to keep the division defined.
    const float scale = parent && parent->lossyScale().x != 0.0f ? parent->lossyScale().x : 1.0f;
    t.localPosition = t.localPosition + (position - now) * (1.0f / scale);
}
