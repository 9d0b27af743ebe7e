/*
 * Answers the coin splash event while enabled by playing the particles and sending out a batch of
 * coin copies. Each coin runs its own tween sequence: out to a random point, a pause, on to the
 * counter, then its own destruction. Without a template or parent, only the particles play and the
 * splash still counts.
 */
#include "park/screens/CoinSplashEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "park/sim/EventManager.h"

void CoinSplashEffect::OnEnable() {
    EventManager::StartListening(EventKind::SHOW_COIN_SPLASH, this, &CoinSplashEffect::ShowSplashEffect);
}

void CoinSplashEffect::OnDisable() {
    EventManager::StopListening(EventKind::SHOW_COIN_SPLASH, this, &CoinSplashEffect::ShowSplashEffect);
}

void CoinSplashEffect::ShowSplashEffect() {
    ++splashes_;
    if (particles) particles->Play();
    if (!coinTemplate || !parent) return;
    for (int k = 0; k < kCoins; ++k) {
        engine::GameObject* coin = engine::Instantiate(coinTemplate, parent);
        auto* rect = coin ? coin->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        coin->SetActive(true);
        rect->anchoredPosition = {};
        const engine::Vector2 burst(engine::Random::Range(-kSpread, kSpread),
                                    engine::Random::Range(-kSpread, kSpread));
        // Unscaled, so a speed-up does not rush the coins.
        auto flight = engine::Tweens::NewSequence(coin);
        flight->Append(engine::Tweens::AnchorPos(*rect, burst, 0.25f));
        // The pause grows by 0.05 s a coin, so they arrive in a stream: the first leaves after
        // 0.25 s, the tenth after 0.70 s.
        flight->AppendInterval(0.05f * static_cast<float>(k));
        flight->Append(engine::Tweens::AnchorPos(*rect, counterPosition, 0.45f));
        engine::Ref<engine::GameObject> made(coin);
        flight->AppendCallback([made] {
            if (made) engine::Destroy(made.Get());
        });
        flight->SetUpdate(true);
    }
}
