#include "race/screens/PulsingButtonAnimator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/RaceFlow.h"
#include "services/PlayerOptions.h"

void PulsingButtonAnimator::OnEnable() {
    const RaceFlow* game = RaceFlow::Instance();
    const bool inScore = game && game->CurrentGameState() == GameState::Score;
    if (pulseOnAwake || (pulseOnAwakeInScoreState && inScore)) StartPulsing();
}

void PulsingButtonAnimator::OnDisable() {
    // Routines end with the object: a settle cut short would leave the button
    // enlarged and the animator stuck settling.
    if (!isStopping) return;
    isStopping = false;
    if (button) button->localScale = originalScale;
}

// Finds the transform once and falls back to this object's own when there is no button. The
// resting scale is read at that moment, before a routine has altered it.
const engine::Transform* PulsingButtonAnimator::EnsureButton() {
    if (!button) {
        auto* b = GetComponent<engine::Button>();
        button = b ? &b->transform() : &transform();
        originalScale = button->localScale;
    }
    return button;
}

void PulsingButtonAnimator::StartPulsing() {
    isPulsing = true;
    // While settling, the settle routine starts the pulse when it ends.
    if (!isStopping && !IsRoutineRunning(pulseRoutine)) pulseRoutine = StartRoutine(PulseRoutine());
}

void PulsingButtonAnimator::StopPulsing() {
    if (!isPulsing) return;
    isPulsing = false;
    isStopping = true;
    // The pulse must end before the settle begins, as both write the same scale.
    StopRoutine(pulseRoutine);
    if (!IsRoutineRunning(settleRoutine)) settleRoutine = StartRoutine(SettleRoutine());
}

void PulsingButtonAnimator::SetOverrideSize(float minSize) {
    // The lookup comes first because it stores the current scale, which would otherwise replace
    // the override later.
    EnsureButton();
    originalScale = engine::Vector3(minSize, minSize, minSize);
}

engine::Routine PulsingButtonAnimator::PulseRoutine() {
    EnsureButton();
    float t = 0.0f;
    const float period = 2.0f * size;
    for (;; t += engine::Time::DeltaTime() * speed) {
        // A player who asked for stillness sees the button at rest; it pulses again if they change their
        // mind.
        if (PlayerOptions::Current().reducedMotion) {
            if (!(button->localScale == originalScale)) button->localScale = originalScale;
            t = 0.0f;
            co_await engine::NextFrame{};
            continue;
        }
        float r = period > 0.0f ? t - period * std::floor(t / period) : 0.0f;
        r = r < 0.0f ? 0.0f : (r > period ? period : r);
        const float p = size - std::fabs(r - size);  // a triangle wave between 0 and size
        button->localScale = originalScale + (originalScale * size - originalScale) * p;
        co_await engine::NextFrame{};
    }
}

engine::Routine PulsingButtonAnimator::SettleRoutine() {
    EnsureButton();
    const engine::Vector3 from = button->localScale;
    float t = 0.0f;
    co_await engine::NextFrame{};
    for (;;) {
        t += engine::Time::DeltaTime() * speed;
        if (t >= 1.0f) break;
        button->localScale = from + (originalScale - from) * t;
        co_await engine::NextFrame{};
    }
    // The loop leaves before drawing t = 1, so the exact resting scale is set here.
    button->localScale = originalScale;
    isStopping = false;
    if (isPulsing) pulseRoutine = StartRoutine(PulseRoutine());
}
