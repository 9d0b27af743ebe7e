#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

// The burst of coins played at every panel payout: coins spring out of the
// middle of the screen and fly up to the coin counter.
class CoinSplashEffect : public engine::Component {
  public:
    static constexpr int kCoins = 10;
    static constexpr float kSpread = 220.0f;

    engine::ParticleSystem* particles = nullptr;
    engine::GameObject* coinTemplate = nullptr;
    engine::GameObject* parent = nullptr;
    engine::Vector2 counterPosition;

    void OnEnable() override;
    void OnDisable() override;
    void ShowSplashEffect();
    int SplashCount() const { return splashes_; }

  private:
    int splashes_ = 0;
};
