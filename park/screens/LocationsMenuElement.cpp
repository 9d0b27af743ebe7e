/*
 * Keeps one location entry in step with the player's level, the current location and the upgrades.
 * Enabling reads the unlock level once, binds the button and subscribes to events; disabling
 * undoes the binding and the subscriptions. Three updates split the work: lock and button, icon
 * and state text, and income. A press makes sure the location has a progress record, then switches
 * to it and asks for an interstitial.
 */
#include "park/screens/LocationsMenuElement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshImage.h"
#include "engine/ui/Text.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"
#include "park/sim/NiceCurrencyFormat.h"
#include "services/AdvertisementManager.h"
#include "services/SendDeltaEvent.h"

void LocationsMenuElement::OnEnable() {
    GameManager* manager = GameManager::Instance();
    // Read once per element; if the manager does not exist yet, the flag stays false and the next
    // enable tries again. A location without a row keeps the unlock level it already had.
    if (!rowRead_ && manager) {
        for (const LocationParameters& row : manager->GetGlobalSettings().locations)
            if (row.number == number) unlocksAtLevel = row.unlocksAtLevel;
        rowRead_ = true;
    }
    buttons_.Bind(button, [this] { ButtonPressed(); });
    EventManager::StartListening(EventKind::LEVEL_UP, this, &LocationsMenuElement::OnLevelUp);
    EventManager::StartListening(EventKind::LOCATION_SWITCHED, this, &LocationsMenuElement::UpdateIconStatus);
    for (EventKind kind : {EventKind::UPGRADE_SPEED, EventKind::UPGRADE_TICKET, EventKind::UPGRADE_SLIDES})
        EventManager::StartListening(kind, this, &LocationsMenuElement::UpdateInfoText);
    Refresh();
}

void LocationsMenuElement::OnDisable() {
    buttons_.Clear();
    EventManager::StopListening(EventKind::LEVEL_UP, this, &LocationsMenuElement::OnLevelUp);
    EventManager::StopListening(EventKind::LOCATION_SWITCHED, this, &LocationsMenuElement::UpdateIconStatus);
    for (EventKind kind : {EventKind::UPGRADE_SPEED, EventKind::UPGRADE_TICKET, EventKind::UPGRADE_SLIDES})
        EventManager::StopListening(kind, this, &LocationsMenuElement::UpdateInfoText);
}

void LocationsMenuElement::Start() {
    Refresh();
}

// The order matters: UpdateButtonStatus makes the button of an unlocked entry usable, and
// UpdateIconStatus then takes that back for the location the player is in.
void LocationsMenuElement::Refresh() {
    UpdateButtonStatus();
    UpdateIconStatus();
    UpdateInfoText();
}

// Same order as in Refresh, for the same reason: the icon update has the last word on whether the
// button can be pressed.
void LocationsMenuElement::OnLevelUp() {
    UpdateButtonStatus();
    UpdateIconStatus();
}

bool LocationsMenuElement::Locked() const {
    // Reaching the level is enough: an entry with unlock level 5 is locked at 4 and open at 5.
    return GameManager::CurrentPlayLv() < unlocksAtLevel;
}

const LocationData* LocationsMenuElement::Record() const {
    GameManager* manager = GameManager::Instance();
    if (!manager) return nullptr;
    for (const LocationData& location : manager->progress().locationProgressList)
        if (location.locationNumber == number) return &location;
    return nullptr;
}

void LocationsMenuElement::UpdateButtonStatus() {
    // The lock stands where the button would: a locked entry shows it instead.
    if (button) button->gameObject()->SetActive(!Locked());
    if (picture) picture->color = Locked() ? engine::Color(0.35f, 0.38f, 0.45f, 1.0f) : engine::Color::white;
    if (Locked()) {
        ButtonBindings::SetUsable(button, false);
        if (buttonlockedPanel) buttonlockedPanel->SetActive(true);
        if (levelTxt) levelTxt->text = "Level " + std::to_string(unlocksAtLevel);
        return;
    }
    ButtonBindings::SetUsable(button, true);
    if (buttonlockedPanel) buttonlockedPanel->SetActive(false);
}

void LocationsMenuElement::UpdateIconStatus() {
    GameManager* manager = GameManager::Instance();
    auto show = [this](const engine::Color& color, const std::string& state) {
        if (locationIcon) locationIcon->color = color;
        if (stateTxt) stateTxt->text = state;
    };
    if (Locked()) {
        show(locationUnknown, "?");
    } else if (manager && number == manager->currentLocationNumber()) {
        show(locationActive, "HERE");
        // The player is already here, so there is nowhere to switch to.
        ButtonBindings::SetUsable(button, false);
    } else {
        // Locations are numbered from 0 but shown from 1, so location 0 reads "1".
        show(locationInactive, std::to_string(number + 1));
        ButtonBindings::SetUsable(button, true);
    }
}

// With ticket income 5, 4 riders, multiplier 2 and a speed factor of 3.7, the period is cut to 3
// seconds and 40 / 3 gives 13 coins.
uint64_t LocationsMenuElement::IncomePerSecond(int32_t ticketIncome, int32_t riders, int32_t multiplier,
                                               float speedFactor) {
    // Whole coins over the whole seconds between batches; a period under one second would divide by zero.
    const int64_t seconds = std::isfinite(speedFactor) ? static_cast<int64_t>(speedFactor) : 0;
    if (seconds <= 0) return 0;
    // Widened before the first multiplication, so ticket times riders cannot overflow 32 bits.
    const int64_t income = int64_t{ticketIncome} * riders * multiplier / seconds;
    return income > 0 ? static_cast<uint64_t>(income) : 0;
}

void LocationsMenuElement::UpdateInfoText() {
    if (Locked()) {
        if (infoParent) infoParent->SetActive(false);
        return;
    }
    GameManager* manager = GameManager::Instance();
    // The number also indexes the location settings, so one outside the list has nothing to
    // compute from.
    if (!manager || number < 0 || number >= static_cast<int>(manager->locationSettings.size())) return;
    // The income depends on the record's three upgrade levels, so an unlocked location without a
    // record gets one first. The record is then looked up afresh, since the earlier search found
    // nothing.
    if (!Record()) manager->AddLocationProgress(number);
    const LocationData* record = Record();
    if (!record) return;
    if (infoParent) infoParent->SetActive(true);
    const LocationSettings& settings = manager->GetCertainLocationSettings(number);
    const SpeedParameters* speed = settings.SpeedRow(record->slidingPeriodLevel);
    const TicketParameters* ticket = settings.TicketRow(record->ticketLevel);
    const SlidesParameters* slides = settings.SlidesRow(record->slidesLevel);
    // Riders are summed over the slides of the current level. A missing slides, ticket or speed
    // row counts as zero, which makes the income read as 0 a second rather than fail.
    int32_t riders = 0;
    if (slides)
        for (int32_t count : slides->customersPerSlide)
            riders += count;
    const uint64_t income = IncomePerSecond(ticket ? ticket->ticketIncome : 0, riders, settings.multiplier,
                                            speed ? speed->speedFactor : 0.0f);
    if (infoTxt) infoTxt->text = NiceCurrencyFormat::GetValue(income) + "/sec";
}

void LocationsMenuElement::ButtonPressed() {
    GameManager* manager = GameManager::Instance();
    if (!manager || Locked()) return;
    if (Record()) {
        SendDeltaEvent::NamedEvent("switch_location " + std::to_string(number));
    } else {
        SendDeltaEvent::NamedEvent("unlock_location " + std::to_string(number));
        // The record has to exist before the switch below, which makes this location the current
        // one.
        manager->AddLocationProgress(number);
    }
    manager->SwitchLocation(number);
    if (AdvertisementManager* ads = AdvertisementManager::Instance()) ads->ShowInterstitialAds();
}
