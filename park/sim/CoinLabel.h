#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class CustomersObjectPool;
namespace engine {
class Image;
class Text;
}  // namespace engine

// The "+amount" that rises where a visitor paid: it grows in half a second,
// climbs to height 3 in a second, fades in another, and then goes back to
// the pool with its splash. Played by Update, so a payment allocates nothing.
class CoinLabel : public engine::Component {
  public:
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kRiseSeconds = 1.0f;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kTopHeight = 3.0f;
    // World units per canvas unit at full size.
    float worldScale = 0.01f;

    engine::Color textColor = engine::Color::white;
    engine::Text* text = nullptr;
    engine::Image* sprite = nullptr;
    engine::Image* back = nullptr;  // fades with the rest, at its own opacity

    void Rise(const engine::Vector3& at, const engine::Quaternion& facing, uint64_t amount,
              CustomersObjectPool* pool, engine::GameObject* splash);
    void Update() override;
    bool IsPlaying() const { return pool_ != nullptr; }

  private:
    void SetAlpha(float alpha);

    CustomersObjectPool* pool_ = nullptr;
    engine::GameObject* splash_ = nullptr;
    engine::Vector3 start_;
    float backAlpha_ = -1.0f;
    float elapsed_ = 0.0f;
};
