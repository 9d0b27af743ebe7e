/*
 * Runs the revive prompt: a countdown, a skip button that appears late and a button for a video.
 * StartCount sets these up, and the outcome leaves through ReviveDoneEvent: true after a rewarded
 * video, false after a skip, an expired countdown or a failed video.
 */
#include "race/screens/ReviveHud.h"

#include "engine/core/Context.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "race/screens/ReviveCountdown.h"

namespace HyperCasual::Revive {

engine::Event<bool>& ReviveHud::ReviveDoneEvent() {
    struct Done {
        engine::Event<bool> event;
        Done() {
            event.Subscribe([](bool) {});
        }
    };
    return engine::Current<Done>().event;
}

void ReviveHud::StartCount(int countdownTime, int skipTime) {
    if (reviveButton) reviveButton->interactable = true;
    if (reviveCounter) {
        reviveCounter->gameObject()->SetActive(true);
        reviveCounter->StartCountdown(static_cast<float>(countdownTime));
        engine::Ref<ReviveHud> self(this);
        // A token of -1 means not subscribed. Without this test a second StartCount would add
        // another handler, and one expiry would be reported twice.
        if (expiryToken_ < 0)
            expiryToken_ = reviveCounter->Expired.Subscribe([self] {
                if (self) self->OnCountdownExpired();
            });
    }
    if (skipButton) {
        // The skip button stays hidden for skipTime: StartCount(10, 3) starts a countdown of 10
        // and shows the button after 3.
        skipButton->gameObject()->SetActive(false);
        engine::Ref<engine::Button> skip(skipButton);
        Invoke(
            [skip] {
                if (skip) skip->gameObject()->SetActive(true);
            },
            static_cast<float>(skipTime));
    }
}

void ReviveHud::SkipReviveClicked() {
    engine::Log::Info("SkipReviveClicked ");
    // Stopped before the result is raised, so the countdown is no longer active once the player
    // has skipped.
    if (reviveCounter) reviveCounter->Stop();
    ReviveDoneEvent().Raise(false);
}

void ReviveHud::OnCountdownExpired() {
    if (reviveCounter && expiryToken_ >= 0) reviveCounter->Expired.Unsubscribe(expiryToken_);
    // Lets the next StartCount subscribe again.
    expiryToken_ = -1;
    ReviveDoneEvent().Raise(false);
}

void ReviveHud::WatchRVForContinueButtonClicked() {
    // Drops the delayed reveal of the skip button, which is shown at once below.
    CancelInvoke();
    if (reviveButton) reviveButton->interactable = false;
    if (skipButton) skipButton->gameObject()->SetActive(true);
    if (reviveCounter) {
        reviveCounter->Stop();
        reviveCounter->gameObject()->SetActive(false);
    }
    engine::Log::Info("show ads");
}

void ReviveHud::OnRewardedAdSucceeded() {
    // The event is static, so raising it after Destroy uses no member of this object.
    engine::Destroy(gameObject());
    ReviveDoneEvent().Raise(true);
}

void ReviveHud::OnRewardedAdFailed() {
    engine::Destroy(gameObject());
    ReviveDoneEvent().Raise(false);
}

}  // namespace HyperCasual::Revive
