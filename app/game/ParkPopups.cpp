/*
 * Opens one chosen park popup for a screenshot, once the park scene has been up for two calls.
 * Most popups are opened by raising their event; the others are shown directly on their component,
 * and offline earnings are made up first if there are none.
 */
#include "app/game/ParkPopups.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "park/screens/Rate.h"
#include "park/sim/Drone.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "park/sim/PassiveIncome.h"
#include "park/sim/RoundBoosterManager.h"

namespace {

// An hour away: what the park would have earned, as its load works it out.
void AwayForAnHour(GameManager& manager) {
    manager.timePassed = engine::TimeSpan::FromHours(1.0);
    // Without a row for the current ticket level the rate is zero.
    const TicketParameters* ticket =
        manager.GetCurrentLocationSettings().TicketRow(manager.CurrentLocation().ticketLevel);
    manager.passiveIncome =
        GameManager::OfflineEarnings(manager.timePassed, ticket ? ticket->ticketIncome : 0);
}

}  // namespace

// The caller owns framesInPark and must keep it between calls; only calls made with the park scene
// active raise it. The first such call makes it 1 and returns false, the second makes it 2 and
// opens the popup. The caller should stop at true, since a further call would open it again.
bool ParkPopups::Open(ParkPopup popup, int& framesInPark) {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    GameManager* manager = GameManager::Instance();
    if (!scene || scene->name() != "GameScene" || !manager) return false;
    if (++framesInPark < 2) return false;
    switch (popup) {
        case ParkPopup::Castle:
            EventManager::TriggerEvent(EventKind::OPEN_CASTLE_MENU);
            break;
        case ParkPopup::Decorations:
            EventManager::TriggerEvent(EventKind::OPEN_ORNAMENT_MENU);
            break;
        case ParkPopup::Parks:
            EventManager::TriggerEvent(EventKind::OPEN_LOCATIONS_MENU);
            break;
        case ParkPopup::LevelUp:
            EventManager::TriggerEvent(EventKind::OPEN_LEVEL_UP);
            break;
        case ParkPopup::OfflineEarnings:
            // If the component is not found nothing is shown, yet the result is still true, as for
            // the drone, booster and rating cases.
            if (auto* income = engine::FindObjectOfType<PassiveIncome>()) {
                // Earnings already due are kept; the hour away is only a stand-by for when there
                // are none.
                if (manager->passiveIncome <= 0) AwayForAnHour(*manager);
                if (!income->IsOpen()) income->ShowPassiveIncome();
            }
            break;
        case ParkPopup::DroneReward:
            if (auto* drone = engine::FindObjectOfType<Drone>()) drone->ShowPlainReward();
            break;
        case ParkPopup::RoundBooster:
            if (RoundBoosterManager* boosters = RoundBoosterManager::Instance()) boosters->ShowBooster();
            break;
        case ParkPopup::NewSlide:
            EventManager::TriggerEvent(EventKind::NEW_SLIDE);
            break;
        case ParkPopup::ParkSettings:
            EventManager::TriggerEvent(EventKind::OPEN_SETTINGS_MENU);
            break;
        case ParkPopup::ParkRate:
            // The prompt waits for player level 2; a screenshot of it does not.
            if (auto* rate = engine::FindObjectOfType<Rate>(); rate && rate->ratePanel)
                rate->ratePanel->SetActive(true);
            break;
    }
    return true;
}
