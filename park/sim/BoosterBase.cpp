/*
 * Counts an activated booster down from Duration and stops it when the time runs out.
 */
#include "park/sim/BoosterBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "park/sim/Utilities.h"

void BoosterBase::Update() {
    if (!isActivated) return;
    timer -= engine::Time::UnscaledDeltaTime();
    if (timer < 0.0f) {
        timer = 0.0f;
        // A virtual call, so a subclass can undo its effect here; its override must still call the
        // base to clear isActivated.
        StopEffect();
    }
    if (TimerText) TimerText->text = Utilities::FloatToTime(timer, "#00:00");
}

void BoosterBase::StartEffect() {
    isActivated = true;
    timer = Duration;
    if (TimerIndicator) TimerIndicator->SetActive(true);
}

void BoosterBase::StopEffect() {
    isActivated = false;
    if (TimerIndicator) TimerIndicator->SetActive(false);
}
