/*
 * Scatters short-lived stars over a panel while shining is on. StartShining sets up a repeating
 * call to SpawnStar, and each star grows from nothing to full size, shrinks to a quarter and
 * destroys itself after half a second. StopShining only ends the repetition; stars already made
 * are left to their own sequence.
 */
#include "park/sim/ShiningStars.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

void ShiningStars::StartShining() {
    // Drops an earlier repetition first, so starting twice does not double the rate of stars.
    CancelInvoke();
    shining_ = true;
    InvokeRepeating([this] { SpawnStar(); }, kFirstStar, kStarEvery);
}

void ShiningStars::StopShining() {
    shining_ = false;
    CancelInvoke();
}

void ShiningStars::SpawnStar() {
    if (!star || !parent) return;
    engine::GameObject* copy = engine::Instantiate(star, parent);
    if (!copy) return;
    copy->SetActive(true);
    if (auto* rect = copy->GetComponent<engine::RectTransform>())
        rect->anchoredPosition = {engine::Random::Range(-rangeX, rangeX),
                                  engine::Random::Range(-rangeY, rangeY)};
    copy->transform().localScale = engine::Vector3::zero;
    auto sequence = engine::Tweens::NewSequence(copy);
    sequence->Append(engine::Tweens::Scale(copy->transform(), 1.0f, 0.25f));
    sequence->Append(engine::Tweens::Scale(copy->transform(), 0.25f, 0.25f));
    engine::Ref<engine::GameObject> made(copy);
    sequence->AppendCallback([made] {
        if (made) engine::Destroy(made.Get());
    });
}
