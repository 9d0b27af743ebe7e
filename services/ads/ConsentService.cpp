/*
 * Answers consent questions from simulation settings and two remembered facts: whether consent
 * information is known, and whether the form is settled. An update has to succeed before a form
 * can be needed or ads can be allowed. Both requests answer through the scheduler, and
 * CanRequestAds reads the result at any moment.
 */
#include "services/ads/ConsentService.h"

#include <utility>

namespace ads {

void ConsentService::RequestConsentInfoUpdate(ConsentRequestParameters parameters, Callback onDone) {
    scheduler_.Post(simulation_.latency, [this, parameters, onDone = std::move(onDone)] {
        if (simulation_.updateFails) {
            onDone(AdError{AdErrorCode::ConsentUnavailable, "Consent information could not be updated."});
            return;
        }
        informationKnown_ = true;
        // Under the age of consent no form is asked for: ads stay limited instead.
        if (parameters.tagForUnderAgeOfConsent) formAnswered_ = true;
        onDone(std::nullopt);
    });
}

void ConsentService::LoadAndShowConsentFormIfRequired(Callback onDismissed) {
    // Decided at the call, not when the answer falls due: called before an update has finished,
    // this reports success without a form and leaves formAnswered_ unchanged.
    const bool needsForm = informationKnown_ && simulation_.formRequired && !formAnswered_;
    scheduler_.Post(
        needsForm ? simulation_.latency : 0.0, [this, needsForm, onDismissed = std::move(onDismissed)] {
            if (needsForm && simulation_.formFails) {
                onDismissed(AdError{AdErrorCode::ConsentUnavailable, "Consent form could not be shown."});
                return;
            }
            if (needsForm) formAnswered_ = true;
            onDismissed(std::nullopt);
        });
}

bool ConsentService::CanRequestAds() const {
    if (!informationKnown_) return false;
    if (simulation_.formRequired && !formAnswered_) return false;
    return simulation_.canRequestAds;
}

}  // namespace ads
