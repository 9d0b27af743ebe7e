/*
 * Runs the slide cycle. Update counts the timer up to spawnPeriod, then SendCustomersDownTheSlide
 * takes riders from the lobby for each slide in customersPerSlide and queues them in departures_
 * with staggered waits, which SendDueDepartures counts down. The period, ticket price and slide
 * list come from the level tables of the location settings; they are read in Start and again when
 * an upgrade event arrives while the component is enabled.
 */
#include "park/sim/CustomerSpawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "park/sim/BoostButtons.h"
#include "park/sim/Customer.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "park/sim/Lobby.h"
#include "park/sim/Slide.h"
#include "services/AudioManager.h"

namespace {

// Matches on the level field, not the position, so the rows need no particular order; the first
// match wins and a missing level gives null.
template <class Row>
const Row* RowFor(const std::vector<Row>& rows, int32_t level) {
    for (const Row& row : rows)
        if (row.level == level) return &row;
    return nullptr;
}

}  // namespace

void CustomerSpawner::Start() {
    timer = 0.0f;
    SetSpawnPeriod();
    SetTicketPrice();
    UpgradeSlides();
    if (!lobby) lobby = GetComponent<Lobby>();
    // On the first pass UpgradeSlides skips its own zoom call because firstOpen is still set, so
    // the opening zoom has to come from here.
    SetupCameraZoom();
    started_ = true;
}

void CustomerSpawner::OnEnable() {
    EventManager::StartListening(EventKind::UPGRADE_SPEED, this, &CustomerSpawner::SetSpawnPeriod);
    EventManager::StartListening(EventKind::UPGRADE_TICKET, this, &CustomerSpawner::SetTicketPrice);
    EventManager::StartListening(EventKind::UPGRADE_SLIDES, this, &CustomerSpawner::UpgradeSlides);
}

void CustomerSpawner::OnDisable() {
    EventManager::StopListening(EventKind::UPGRADE_SPEED, this, &CustomerSpawner::SetSpawnPeriod);
    EventManager::StopListening(EventKind::UPGRADE_TICKET, this, &CustomerSpawner::SetTicketPrice);
    EventManager::StopListening(EventKind::UPGRADE_SLIDES, this, &CustomerSpawner::UpgradeSlides);
}

void CustomerSpawner::Update() {
    const float dt = engine::Time::DeltaTime();
    // Runs before the timer check, so riders queued later in this frame do not have this frame's
    // dt taken off their waits.
    SendDueDepartures(dt);
    timer += dt;
    for (engine::Image* indicator : exitIndicatorsActive)
        indicator->fillAmount = timer / spawnPeriod;
    if (timer >= spawnPeriod) SendCustomersDownTheSlide();
}

int64_t CustomerSpawner::GetTicketPrice() const {
    return ticketPriceNormal * BoostButtons::cashMultiplier;
}

int CustomerSpawner::LocationNumber() const {
    return locationSettings ? locationSettings->locationNumber : 0;
}

void CustomerSpawner::SetSpawnPeriod() {
    const LocationData* location = GameManager::ProgressOf(locationSettings);
    if (!location) return;
    // A missing row is logged and leaves the previous period in force.
    if (const SpeedParameters* row = RowFor(locationSettings->speedLevels, location->slidingPeriodLevel))
        spawnPeriod = row->speedFactor;
    else
        engine::Log::Error("CustomerSpawner: no speed row for level " +
                           std::to_string(location->slidingPeriodLevel));
}

void CustomerSpawner::SetTicketPrice() {
    const LocationData* location = GameManager::ProgressOf(locationSettings);
    if (!location) return;
    if (const TicketParameters* row = RowFor(locationSettings->ticketLevels, location->ticketLevel))
        ticketPriceNormal = int64_t{row->ticketIncome} * int64_t{locationSettings->multiplier};
    else
        engine::Log::Error("CustomerSpawner: no ticket row for level " +
                           std::to_string(location->ticketLevel));
}

const SlidesParameters* CustomerSpawner::CurrentSlidesRow() const {
    const LocationData* location = GameManager::ProgressOf(locationSettings);
    return location ? RowFor(locationSettings->slidesLevels, location->slidesLevel) : nullptr;
}

void CustomerSpawner::UpgradeSlides() {
    const SlidesParameters* row = CurrentSlidesRow();
    if (!row) {
        engine::Log::Error("CustomerSpawner: no slides row for the location's slides level");
        return;
    }
    const int pack = row->slidePackLevel;
    for (int k = 0; k < static_cast<int>(slidesByLevel.size()); ++k) {
        engine::GameObject* object = slidesByLevel[static_cast<size_t>(k)];
        if (k == pack) {
            object->SetActive(true);
        } else if (object->activeSelf()) {
            // Sent while the old pack is still active, and just for a pack that was showing, so a
            // repeated call with the same pack level sends nothing.
            EventManager::TriggerEvent(EventKind::NEW_SLIDE_PACK);
            object->SetActive(false);
        }
    }
    customersPerSlide.clear();
    exitIndicatorsActive.clear();
    for (int j = 0; j < kSlidesPerPack; ++j) {
        engine::Image* indicator =
            j < static_cast<int>(exitIndicators.size()) ? exitIndicators[static_cast<size_t>(j)] : nullptr;
        if (indicator) indicator->fillAmount = 0.0f;
        const int32_t riders = row->customersPerSlide[static_cast<size_t>(j)];
        // The pack range check must come before slidesByLevel is indexed below. Child j of the
        // pack is the slide for position j, so the order of the children matters.
        if (riders <= 0 || pack < 0 || pack >= static_cast<int>(slidesByLevel.size())) continue;
        engine::Transform& packTransform = slidesByLevel[static_cast<size_t>(pack)]->transform();
        if (j >= packTransform.ChildCount()) continue;
        engine::GameObject* child = packTransform.GetChild(j)->gameObject();
        auto* slide = child->GetComponent<LAGOONA::Slide>();
        if (!slide) continue;
        // Read before the slide is activated, because the announcement further down needs it too.
        // While firstOpen is set, slides revealed here play their particles but send no NEW_SLIDE
        // event or sound.
        const bool wasHidden = !child->activeSelf();
        if (wasHidden) {
            child->SetActive(true);
            slide->PlayParticleEffect();
        }
        if (indicator) exitIndicatorsActive.push_back(indicator);
        customersPerSlide.emplace_back(slide, riders);
        if (wasHidden && !firstOpen) {
            SetupCameraZoom();
            EventManager::TriggerEvent(EventKind::NEW_SLIDE);
            if (AudioManager* audio = AudioManager::Instance()) audio->PlaySfx(discoverNewSlideSfx);
        }
    }
    firstOpen = false;
}

void CustomerSpawner::SendCustomersDownTheSlide() {
    // Time past the period is dropped, so one long frame gives one batch, not several.
    timer = 0.0f;
    if (!lobby) return;
    for (const auto& [slide, n] : customersPerSlide) {
        float d = kStagger;
        float v = 3.0f;
        // When the usual stagger would not fit in the period, riders are packed into three
        // quarters of it. Four riders in 1 second get d = 0.1875 and v = 8, and the last leaves
        // after 0.5625 seconds. Speed times delay stays 1.5, as with the defaults 0.5 and 3.
        if (spawnPeriod < static_cast<float>(n) * kStagger) {
            d = spawnPeriod / static_cast<float>(n) * 0.75f;
            v = 1.5f / d;
        }
        for (int i = 0; i < n; ++i) {
            Customer* customer = lobby->GetCustomerOutOfLobby();
            if (!customer) continue;
            customer->spawner = this;
            departures_.push_back({customer, slide, d * static_cast<float>(i), v});
        }
    }
    // Riders due at once leave in this frame, as a routine waiting no time would.
    SendDueDepartures(0.0f);
}

void CustomerSpawner::SendDueDepartures(float dt) {
    // Waiting entries slide forward over the sent ones, in order: waits of 0.5, 1.0 and 1.5 with
    // dt 0.6 send the first and leave 0.4 and 0.9 in slots 0 and 1.
    size_t kept = 0;
    for (size_t i = 0; i < departures_.size(); ++i) {
        Departure& departure = departures_[i];
        departure.wait -= dt;
        if (departure.wait <= 0.0f)
            departure.slide->SendCustomerDownTheSlide(departure.customer, departure.speed);
        else
            departures_[kept++] = departure;
    }
    departures_.resize(kept);
}

void CustomerSpawner::SetupCameraZoom() {
    const SlidesParameters* row = CurrentSlidesRow();
    engine::Camera* camera = engine::Camera::main();
    // The zoom only ever widens the view, so a camera already at the target or beyond is left
    // alone.
    if (!row || row->slidePackLevel != 2 || !camera || camera->fieldOfView >= kZoomedOutFieldOfView) return;
    engine::Tweens::FieldOfView(*camera, kZoomedOutFieldOfView, 1.0f);
}
