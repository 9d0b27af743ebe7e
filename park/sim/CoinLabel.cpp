/*
 * Animates one payment label from a single clock. Rise sets the start and the pool, Update works
 * out scale, height and opacity from elapsed_, and after 2 seconds label and splash go back to the
 * pool. A non-null pool_ is what marks the label as playing.
 */
#include "park/sim/CoinLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "park/sim/CustomersObjectPool.h"
#include "park/sim/NiceCurrencyFormat.h"

void CoinLabel::Rise(const engine::Vector3& at, const engine::Quaternion& facing, uint64_t amount,
                     CustomersObjectPool* pool, engine::GameObject* splash) {
    pool_ = pool;
    splash_ = splash;
    start_ = at;
    elapsed_ = 0.0f;
    transform().SetPosition(at);
    transform().SetRotation(facing);
    transform().localScale = engine::Vector3(0.5f, 0.5f, 0.0f) * worldScale;
    if (text) text->text = "+" + NiceCurrencyFormat::GetValue(amount, 2);
    SetAlpha(1.0f);
}

void CoinLabel::Update() {
    if (!pool_) return;
    elapsed_ += engine::Time::DeltaTime();
    const float grow = engine::Easing::Evaluate(engine::Easing::kDefault, elapsed_ / kGrowSeconds);
    transform().localScale =
        engine::Vector3::LerpUnclamped(engine::Vector3(0.5f, 0.5f, 0.0f), engine::Vector3::one, grow) *
        worldScale;
    const float rise = engine::Easing::Evaluate(engine::Easing::kDefault, elapsed_ / kRiseSeconds);
    transform().SetPosition({start_.x, start_.y + (kTopHeight - start_.y) * rise, start_.z});
    // At 1.25 seconds the opacity is 0.75. The last frame can go below 0, which SetAlpha clamps.
    if (elapsed_ > kRiseSeconds) SetAlpha(1.0f - (elapsed_ - kRiseSeconds) / kFadeSeconds);
    if (elapsed_ < kRiseSeconds + kFadeSeconds) return;
    // Both pointers are copied and cleared before the calls, so the label no longer counts as
    // playing once the pool has it.
    CustomersObjectPool* pool = pool_;
    engine::GameObject* splash = splash_;
    pool_ = nullptr;
    splash_ = nullptr;
    pool->ReturnCoinToPool(gameObject());
    pool->ReturnSplashToPool(splash);
}

void CoinLabel::SetAlpha(float alpha) {
    alpha = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha);
    if (text) text->color = engine::Color(textColor.r, textColor.g, textColor.b, alpha);
    if (sprite) sprite->color = engine::Color(1.0f, 1.0f, 1.0f, alpha);
    if (back) {
        // The background's own opacity is read once, with -1 meaning not read yet. At 0.6, a fade
        // of 0.5 gives 0.3; reading it again later would multiply an already faded value.
        if (backAlpha_ < 0.0f) backAlpha_ = back->color.a;
        back->color.a = backAlpha_ * alpha;
    }
}
