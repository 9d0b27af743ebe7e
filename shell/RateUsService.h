#pragma once

#include "engine/core/Component.h"
#include "engine/core/Context.h"
#include "engine/core/Ref.h"
#include "services/RateUsData.h"

namespace HyperCasual::RateUs {

// When to ask for a rating: after five more races, from track level 2 on,
// after a won race, unless the player said never.
class RateUsService : public engine::Component {
  public:
    static constexpr int minimumRaceAmount = 5;
    static constexpr int minimumTrackLevel = 2;

    RateUsData rateUsData;
    // Offer the popup on the start screen that follows a race.
    bool requestOnStartScreen = true;

    static RateUsService* Instance() { return instance_->Get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    bool WillShowRateUsPopup();
    void RequestRateUs();
    void ShowRateUsPopUp();

  private:
    // The instance of the current engine context.
    static constexpr engine::ContextValue<engine::Ref<RateUsService>, RateUsService> instance_{};
    bool requested_ = false;
};

}  // namespace HyperCasual::RateUs
