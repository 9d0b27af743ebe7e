/*
 * Shows a short banner and confetti when a level is reached or a location is switched to. The two
 * event handlers choose the text and pass it to Celebrate, which places the objects, starts the
 * countdown and asks for updates. Update then lifts and fades the banner until the time is up,
 * hides everything and lets updates stop.
 */
#include "park/sim/ParkCelebration.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "park/sim/SplashEffect.h"

void ParkCelebration::OnEnable() {
    EventManager::StartListening(EventKind::LEVEL_UP, this, &ParkCelebration::LevelReached);
    EventManager::StartListening(EventKind::LOCATION_SWITCHED, this, &ParkCelebration::LocationShown);
}

void ParkCelebration::OnDisable() {
    EventManager::StopListening(EventKind::LEVEL_UP, this, &ParkCelebration::LevelReached);
    EventManager::StopListening(EventKind::LOCATION_SWITCHED, this, &ParkCelebration::LocationShown);
}

void ParkCelebration::LevelReached() {
    Celebrate("Level " + std::to_string(GameManager::CurrentPlayLv()) + "!");
}

void ParkCelebration::LocationShown() {
    if (const Place* place = Current()) Celebrate(place->name);
}

// Null without a manager or when the location has no entry, so callers must check.
const ParkCelebration::Place* ParkCelebration::Current() const {
    GameManager* manager = GameManager::Instance();
    const int number = manager ? manager->currentLocationNumber() : -1;
    if (number < 0 || number >= static_cast<int>(locations.size())) return nullptr;
    return &locations[static_cast<size_t>(number)];
}

void ParkCelebration::Celebrate(const std::string& text) {
    const Place* place = Current();
    // Only a sight: a run that shows nothing has nothing to celebrate with.
    if (!place || !engine::Application::visualsShown()) return;
    showing_ = text;
    left_ = kSeconds;
    SetUpdateWanted(true);
    if (bannerText) bannerText->text = text;
    if (banner) {
        banner->SetActive(true);
        banner->transform().SetPosition(place->banner);
    }
    // Bursts without a spot are hidden, which also clears those left from a location with more
    // spots; spots beyond the number of bursts get no confetti.
    for (size_t i = 0; i < bursts.size(); ++i) {
        const bool used = i < place->spots.size();
        bursts[i]->gameObject()->SetActive(used);
        if (!used) continue;
        bursts[i]->transform().SetPosition(place->spots[i]);
        bursts[i]->Restart();
    }
}

void ParkCelebration::Update() {
    // Runs on the first update after the end and switches further ones off until Celebrate asks
    // again.
    if (left_ <= 0.0f) {
        SetUpdateWanted(false);
        return;
    }
    // On the clock the player sees: the tap-to-speed-up does not hurry it.
    left_ -= engine::Time::UnscaledDeltaTime();
    const Place* place = Current();
    if (banner && place) {
        const float done = 1.0f - std::max(0.0f, left_) / kSeconds;
        banner->transform().SetPosition(place->banner + engine::Vector3::up * (kRise * done));
        // Full opacity until the last half second: with 0.25 s left alpha is 0.5.
        const float alpha = std::clamp(left_ / 0.5f, 0.0f, 1.0f);
        if (bannerText) bannerText->color.a = alpha;
        if (bannerBack) {
            // The negative start value means not yet read. The opacity is taken once, before the
            // first write, or later fades would start from an already faded value.
            if (backAlpha_ < 0.0f) backAlpha_ = bannerBack->color.a;
            bannerBack->color.a = backAlpha_ * alpha;
        }
    }
    if (left_ > 0.0f) return;
    showing_.clear();
    if (banner) banner->SetActive(false);
    for (SplashEffect* burst : bursts)
        burst->gameObject()->SetActive(false);
}
