/*
 * Switches a screen's own object on and off, handing the change to its ViewFader when one was
 * found and the caller did not ask for an instant switch.
 */
#include "game/ViewBehaviour.h"

#include "engine/core/GameObject.h"
#include "game/ViewFader.h"

void ViewBehaviour::Awake() {
    viewFader = GetComponent<ViewFader>();
}

void ViewBehaviour::Enable(bool isInstant) {
    // Must come before the fade: ViewFader starts its routine only on an object active in the
    // hierarchy.
    gameObject()->SetActive(true);
    if (!isInstant && viewFader) FadeIn();
}

void ViewBehaviour::Disable(bool isInstant) {
    if (isInstant || !viewFader)
        gameObject()->SetActive(false);
    else
        FadeOut(true);
}

void ViewBehaviour::FadeIn() {
    if (viewFader) viewFader->FadeIn(true, false);
}

void ViewBehaviour::FadeOut(bool disableAfterFadedOut) {
    if (viewFader) viewFader->FadeOut(true, false, disableAfterFadedOut);
}

bool ViewBehaviour::IsActive() const {
    return gameObject()->activeSelf();
}

bool ViewBehaviour::IsFadingOut() const {
    return viewFader && viewFader->IsFadingOut();
}
