/*
 * Drives a canvas group's alpha toward 1 or 0 with one frame-stepped routine. FadeIn and FadeOut
 * first stop the running routine, so two fades never pull the alpha in opposite directions. An
 * instant call sets the end value directly; otherwise the routine also switches input and keeps
 * the fading-out flag.
 */
#include "game/ViewFader.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

void ViewFader::Awake() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
}

void ViewFader::OnDisable() {
    // Deactivation ends the routine; no fade-out is running any more.
    isFadingOut = false;
}

void ViewFader::FadeIn(bool startFadedOut, bool isInstant) {
    StopAllRoutines();
    if (startFadedOut) SetAlpha(0.0f);
    if (isInstant) {
        SetAlpha(1.0f);
        return;
    }
    // On an inactive object no routine starts, and the alpha stays as set above.
    if (gameObject()->activeInHierarchy()) StartRoutine(FadeInRoutine());
}

void ViewFader::FadeOut(bool startFadedIn, bool isInstant, bool disableAfterFadedOut) {
    StopAllRoutines();
    if (startFadedIn) SetAlpha(1.0f);
    if (isInstant) {
        SetAlpha(0.0f);
        return;
    }
    if (gameObject()->activeInHierarchy()) StartRoutine(FadeOutRoutine(disableAfterFadedOut));
}

engine::Routine ViewFader::FadeInRoutine() {
    isFadingOut = false;
    SetInteractable(true);
    // Closing a share of what remains only creeps toward 1, so the loop stops within 0.01 and the
    // end value is set outright.
    while (Alpha() < 1.0f - fadeAccuracy) {
        // At speed 5 a 0.1 s frame closes half the distance; the clamp keeps frames over 0.2 s
        // from overshooting.
        const float share = std::clamp(fadeInSpeed * engine::Time::UnscaledDeltaTime(), 0.0f, 1.0f);
        SetAlpha(Alpha() + (1.0f - Alpha()) * share);
        co_await engine::NextFrame{};
    }
    SetAlpha(1.0f);
}

engine::Routine ViewFader::FadeOutRoutine(bool disableAfterFadedOut) {
    isFadingOut = true;
    SetInteractable(false);
    while (Alpha() > fadeAccuracy) {
        const float share = std::clamp(fadeOutSpeed * engine::Time::UnscaledDeltaTime(), 0.0f, 1.0f);
        SetAlpha(Alpha() + (0.0f - Alpha()) * share);
        co_await engine::NextFrame{};
    }
    SetAlpha(0.0f);
    if (disableAfterFadedOut) gameObject()->SetActive(false);
    isFadingOut = false;
}

float ViewFader::Alpha() const {
    return canvasGroup ? canvasGroup->alpha : 1.0f;
}

void ViewFader::SetAlpha(float alpha) {
    if (canvasGroup) canvasGroup->alpha = alpha;
}

void ViewFader::SetInteractable(bool interactable) {
    if (!canvasGroup) return;
    canvasGroup->interactable = interactable;
    // A closing screen lets the pointer through at once: while it fades, a tap belongs to what lies beneath.
    canvasGroup->blocksRaycasts = interactable;
}
