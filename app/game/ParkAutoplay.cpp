/*
 * Plays the park by pressing its on-screen buttons through scripted clicks, at most one step at a
 * time. Tick is the entry point: it closes whatever panel is open, then works through an open
 * menu, then takes offers, and only when none of these acted does it decide on a new location, a
 * trip to the race or a purchase. Purchases made inside a menu span several steps: one step opens
 * the menu and leaves the choice in pending_ or targetLocation_, and a later one reads it and
 * presses the entry. nextStep_ paces the presses, while nextDecision_ and nextVideo_ hold back the
 * rarer choices.
 */
#include "app/game/ParkAutoplay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "park/screens/LocationsMenu.h"
#include "park/screens/LocationsMenuElement.h"
#include "park/screens/OrnamentMenuElement.h"
#include "park/screens/OrnamentsMenu.h"
#include "park/screens/Rate.h"
#include "park/screens/SettingsMenu.h"
#include "park/screens/TopBar.h"
#include "park/screens/UpgradeButtons.h"
#include "park/screens/UpgradeMenu.h"
#include "park/sim/Drone.h"
#include "park/sim/EventManager.h"
#include "park/sim/LevelUp.h"
#include "park/sim/NewSlide.h"
#include "park/sim/PassiveIncome.h"
#include "park/sim/RoundBoosterManager.h"
#include "park/sim/RoundBoosterTimer.h"
#include "services/AdvertisementManager.h"
#include "shell/GameController.h"
#include "shell/PopupAction.h"

namespace {

// Upgrades that need no name to be priced; ornaments are priced one by one in Cheapest. The order
// matters on a tie, because the earlier entry wins.
constexpr ParkUpgrade kPlainUpgrades[] = {ParkUpgrade::Speed,         ParkUpgrade::Ticket,
                                          ParkUpgrade::Slides,        ParkUpgrade::LobbyCapacity,
                                          ParkUpgrade::QueueCapacity, ParkUpgrade::QueueFrequency};

// Only these kinds reach the log; the observer set in Listen drops any other event.
constexpr EventKind kOfferEvents[] = {
    EventKind::OPEN_LEVEL_UP,
    EventKind::LEVEL_UP_REWARD_TRIPLED,
    EventKind::PASSIVE_INCOME_TRIPLED,
    EventKind::PROFIT_DOUBLED_10MINS,
    EventKind::PROFIT_DOUBLED_10MINS_ENDED,
    EventKind::PROFIT_DOUBLED_30SECS,
    EventKind::PROFIT_DOUBLED_30SECS_ENDED,
    EventKind::CUSTOMER_BUS_ARRIVED,
    EventKind::DRONE_AD_WATCHED,
    EventKind::SHOW_COIN_SPLASH,
    EventKind::OPEN_CASTLE_MENU,
    EventKind::CLOSE_CASTLE_UPGRADES,
    EventKind::OPEN_ORNAMENT_MENU,
    EventKind::CLOSE_ORNAMENT_MENU,
    EventKind::OPEN_LOCATIONS_MENU,
    EventKind::CLOSE_LOCATIONS,
    EventKind::LOCATION_SWITCHED,
};

// A null object counts as hidden, so callers can pass panel pointers without checking them first.
bool Shown(const engine::GameObject* object) {
    return object && object->activeInHierarchy();
}

bool Usable(const engine::Button* button) {
    return button && button->IsInteractable() && button->gameObject()->activeInHierarchy();
}

bool VideoReady() {
    const AdvertisementManager* ads = AdvertisementManager::Instance();
    return ads && ads->IsVideoAvailable();
}

}  // namespace

// The observer is registered on the static EventManager, so it would outlive this object unless it
// were removed here.
ParkAutoplay::~ParkAutoplay() {
    Listen(false);
}

// Acts only on a change of state, so Tick can call it every frame. An instance that is not
// listening returns before it touches the observer, and so cannot clear one that was set
// elsewhere.
void ParkAutoplay::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    if (!on) {
        EventManager::SetRaiseObserver(nullptr);
        return;
    }
    // The offers' events, in the order the bus raises them (a payout's coin splash after its offer).
    EventManager::SetRaiseObserver([](EventKind kind) {
        for (EventKind offer : kOfferEvents)
            if (kind == offer)
                engine::Log::Info("Park bot: park event " + std::string(kEventKindNames.Name(kind)));
    });
}

// Runs one frame. The trip back from the race comes first, because the check for the upgrade panel
// below would otherwise end the frame before the park button could be looked for.
void ParkAutoplay::Tick() {
    if (ReturnToThePark()) return;
    GameManager* manager = GameManager::Instance();
    // Only while the park scene is up: its panel is what a player would press.
    if (!manager || !engine::FindObjectOfType<UpgradeButtons>()) return;
    Listen(true);
    const AdvertisementManager* ads = AdvertisementManager::Instance();
    const double now = engine::Time::UnscaledElapsed();
    // Each frame of the ad pushes nextStep_ forward, so the wait is counted from the last frame on
    // which the ad was seen.
    if (ads && ads->isShowingAds) {
        // The reward lands a moment after the ad closes: the offer still looks open until then.
        nextStep_ = now + kAfterAdSeconds;
        return;
    }
    if (now < nextStep_) return;
    // Set before anything is tapped, so that TapVideo or Purchase can replace it with the longer
    // wait for a video.
    nextStep_ = now + kStepSeconds;
    // In a new location, or after a return from the race, what was earned is counted from the
    // coins held now. Coins brought along therefore do not count as earnings to spend.
    if (location_ != manager->currentLocationNumber()) {
        location_ = manager->currentLocationNumber();
        afterLastPurchase_ = manager->softCurrency();
    }
    // The first handler that taps something ends the step. Since this comes before the
    // nextDecision_ check, panels and offers are answered at step pace and do not use up a
    // decision.
    if (AnswerOpenPanels() || AnswerMenus() || TakeOffers()) return;
    if (now < nextDecision_) return;
    nextDecision_ = now + kDecisionSeconds;
    // A new location goes before the race trip, and both before a purchase; each returns false
    // when it did nothing, which lets the next one try.
    if (!OpenNextLocation(*manager) && !VisitTheRaceForOffers()) Purchase(*manager, now);
}

// The longer wait is set only after a successful tap, so a covered button does not stall the bot.
bool ParkAutoplay::TapVideo(engine::Button* button) {
    if (!Tap(button)) return false;
    nextStep_ = engine::Time::UnscaledElapsed() + kVideoWaitSeconds;
    return true;
}

// Leaves for the race only while the booster is Disabled, its timer is not running, the player
// level is high enough and a video is available. Until boosterTaken_ is set, a later decision can
// make the trip again.
bool ParkAutoplay::VisitTheRaceForOffers() {
    const RoundBoosterManager* offers = RoundBoosterManager::Instance();
    const auto* timer = engine::FindObjectOfType<RoundBoosterTimer>();
    auto* panel = engine::FindObjectOfType<UpgradeButtons>();
    if (boosterTaken_ || !offers || !timer || !panel || timer->isTimerActivated ||
        offers->state != RoundBoosterManager::State::Disabled ||
        GameManager::CurrentPlayLv() < RoundBoosterTimer::kOfferLevel || !VideoReady())
        return false;
    if (!Tap(panel->slideAquaBtn)) return false;
    engine::Log::Info("Park bot: to the race and back, for the round-booster offers");
    returning_ = true;
    return true;
}

// Returns true for as long as the trip lasts, which keeps Tick from doing anything else. The park
// button is tried only in the Start state, and a failed tap is simply tried again on the next
// frame.
bool ParkAutoplay::ReturnToThePark() {
    if (!returning_) return false;
    const GameController* game = GameController::Instance();
    if (!game || game->gameState != GameState::Start) return true;
    for (PopupAction* action : engine::FindObjectsOfType<PopupAction>())
        if (action->gameObject()->name == "ParkButton" && Tap(action->GetComponent<engine::Button>())) {
            returning_ = false;
            // No longer matches the location Tick last saw, so the earnings baseline is taken
            // afresh in the park.
            location_ = -1;
        }
    return true;
}

// Handles one panel per call. Where a reward can be multiplied, the video button is preferred and
// the plain one is pressed only if the video button is not usable. False means that no panel was
// open or that the tap did not go through.
bool ParkAutoplay::AnswerOpenPanels() {
    auto multiplied = [this](engine::Button* video, engine::Button* plain) {
        return Usable(video) ? TapVideo(video) : Tap(plain);
    };
    if (auto* income = engine::FindObjectOfType<PassiveIncome>(); income && income->IsOpen())
        return multiplied(income->x3CollectBtn, income->collectBtn);
    if (auto* level = engine::FindObjectOfType<LevelUp>(); level && level->IsOpen())
        return multiplied(level->x3CollectBtn, level->collectBtn);
    if (auto* drone = engine::FindObjectOfType<Drone>()) {
        // The tenfold panel is checked first, as it is the one with a video choice; the plain
        // reward can only be closed.
        if (Shown(drone->droneReward10xPanel))
            return multiplied(drone->get10xRewardBtn, drone->close10xRewardBtn);
        if (Shown(drone->droneRewardPanel)) return Tap(drone->closeRewardBtn);
    }
    if (auto* slide = engine::FindObjectOfType<NewSlide>(); slide && Shown(slide->lvlUpPanel))
        return Tap(slide->closeBtn);
    if (auto* rate = engine::FindObjectOfType<Rate>(); rate && rate->IsOpen()) return Tap(rate->laterBtn);
    if (auto* settings = engine::FindObjectOfType<SettingsMenu>(); settings && settings->IsOpen())
        return Tap(settings->closeBtn);
    return false;
}

// Carries out the choice an earlier step left behind, or closes the menu if there is none.
bool ParkAutoplay::AnswerMenus() {
    if (auto* castle = engine::FindObjectOfType<UpgradeMenu>(); castle && castle->IsOpen()) {
        // Taking the choice out of pending_ makes it good for one press. On the next step the menu
        // is still open but the choice is gone, so the close button is pressed instead of buying a
        // second level.
        const auto choice = std::exchange(pending_, std::nullopt);
        engine::Button* button = !choice                                          ? nullptr
                                 : choice->upgrade == ParkUpgrade::LobbyCapacity  ? castle->uLobbyCapacityBtn
                                 : choice->upgrade == ParkUpgrade::QueueCapacity  ? castle->uQueueCapacityBtn
                                 : choice->upgrade == ParkUpgrade::QueueFrequency ? castle->uQueueFrequencyBtn
                                                                                  : nullptr;
        return Usable(button) ? Tap(button) : Tap(castle->closeBtn);
    }
    if (auto* ornaments = engine::FindObjectOfType<OrnamentsMenu>(); ornaments && ornaments->IsOpen()) {
        const auto choice = std::exchange(pending_, std::nullopt);
        for (OrnamentMenuElement* entry : ornaments->ornamentMenuElements)
            if (choice && entry->ornament && entry->ornament->ornamentName == choice->ornament &&
                Usable(entry->button))
                return Tap(entry->button);
        return Tap(ornaments->closeBtn);
    }
    if (auto* locations = engine::FindObjectOfType<LocationsMenu>(); locations && locations->IsOpen()) {
        // Used once, like pending_: if the entry is missing or not usable, the menu is closed.
        const auto target = std::exchange(targetLocation_, std::nullopt);
        for (LocationsMenuElement* entry : engine::FindObjectsOfType<LocationsMenuElement>())
            if (target && entry->number == *target && Usable(entry->button)) return Tap(entry->button);
        return Tap(locations->closeBtn);
    }
    return false;
}

// Tries the level-up button, then the round booster, then the drone, and stops at the first tap
// that succeeds.
bool ParkAutoplay::TakeOffers() {
    if (auto* top = engine::FindObjectOfType<TopBar>(); top && Usable(top->lvlUpBtn))
        return Tap(top->lvlUpBtn);
    RoundBoosterManager* offers = RoundBoosterManager::Instance();
    if (offers && offers->state == RoundBoosterManager::State::VideoWaiting && VideoReady() &&
        TapVideo(offers->watchVideoBtn)) {
        engine::Log::Info("Park bot: takes the round-booster offer with a video");
        // Ends the trips of VisitTheRaceForOffers.
        boosterTaken_ = true;
        return true;
    }
    // In its plain mode a tap on the drone asks for the video at once.
    if (auto* drone = engine::FindObjectOfType<Drone>();
        drone && drone->IsFlying() && Usable(drone->droneBtn))
        return drone->droneX10Reward ? Tap(drone->droneBtn) : TapVideo(drone->droneBtn);
    return false;
}

// Looks for the location after the highest one visited. With visitedUpTo_ at 2 it wants row 3,
// which also needs locationSettings to hold at least 4 entries, as the number is checked as an
// index. It only opens the menu; AnswerMenus picks the entry from targetLocation_.
bool ParkAutoplay::OpenNextLocation(const GameManager& manager) {
    visitedUpTo_ = std::max(visitedUpTo_, manager.currentLocationNumber());
    const int next = visitedUpTo_ + 1;
    for (const LocationParameters& row : manager.GetGlobalSettings().locations) {
        if (row.number != next || next >= static_cast<int>(manager.locationSettings.size())) continue;
        if (GameManager::CurrentPlayLv() < row.unlocksAtLevel) return false;
        auto* panel = engine::FindObjectOfType<UpgradeButtons>();
        if (!panel || !Tap(panel->locationsBtn)) return false;
        targetLocation_ = next;
        return true;
    }
    return false;
}

bool ParkAutoplay::Purchase(const GameManager& manager, double now) {
    const auto choice = Cheapest(manager);
    auto* panel = engine::FindObjectOfType<UpgradeButtons>();
    if (!choice || !panel) return false;
    const uint64_t coins = manager.softCurrency();
    // Clamped to zero, since an unsigned difference would wrap to a huge sum if the coins fell
    // below the baseline.
    const uint64_t earned = coins > afterLastPurchase_ ? coins - afterLastPurchase_ : 0;
    // With a baseline of 100 and 500 coins, 400 were earned, so a price up to 200 is paid. At 300
    // the bot waits: it is over half, yet the coins cover it, so the video is ruled out too.
    const bool buy = choice->price <= earned / 2;
    const bool byVideo = !buy && coins < choice->price && GameManager::CurrentPlayLv() >= kVideoLevel &&
                         now >= nextVideo_ && VideoReady();
    if (!buy && !byVideo) return false;
    bool tapped = false;
    switch (choice->upgrade) {
        case ParkUpgrade::Speed:
            tapped = Tap(panel->upgradeSpeedBtn);
            break;
        case ParkUpgrade::Ticket:
            tapped = Tap(panel->upgradeTicketBtn);
            break;
        case ParkUpgrade::Slides:
            tapped = Tap(panel->upgradeSlidesBtn);
            break;
        case ParkUpgrade::Ornament:
            tapped = Tap(panel->ornamentBtn);
            break;
        default:
            tapped = Tap(panel->castleBtn);
            break;
    }
    if (!tapped) return false;
    const std::string what = choice->upgrade == ParkUpgrade::Ornament
                                 ? choice->ornament
                                 : std::string(kParkUpgradeNames.Name(choice->upgrade));
    engine::Log::Info("Park bot: buys the next " + what + " level" + (byVideo ? " with a video" : ""));
    if (byVideo) nextStep_ = now + kVideoWaitSeconds;
    // The first three are bought by the panel button itself. For the others that tap only opened a
    // menu, and AnswerMenus needs the choice to finish the purchase.
    if (choice->upgrade != ParkUpgrade::Speed && choice->upgrade != ParkUpgrade::Ticket &&
        choice->upgrade != ParkUpgrade::Slides)
        pending_ = choice;
    if (byVideo)
        nextVideo_ = now + kVideoSeconds;
    else
        afterLastPurchase_ = coins - choice->price;
    return true;
}

// Upgrades without a price are passed over, and the result is empty if nothing has one. Whether
// the coins suffice is left to Purchase.
std::optional<ParkAutoplay::Choice> ParkAutoplay::Cheapest(const GameManager& manager) const {
    std::optional<Choice> best;
    auto consider = [&](ParkUpgrade upgrade, const std::string& ornament) {
        const auto price = manager.NextLevelPrice(upgrade, ornament);
        if (price && (!best || *price < best->price)) best = Choice{upgrade, ornament, *price};
    };
    for (ParkUpgrade upgrade : kPlainUpgrades)
        consider(upgrade, {});
    // Ornaments as their menu offers them: unlocked by the player level, and one level short of the list.
    const LocationData& location = manager.CurrentLocation();
    for (const Ornament& ornament : manager.GetCurrentLocationSettings().ornaments) {
        auto it = location.ornamentLevels.find(ornament.ornamentName);
        const int32_t current = it == location.ornamentLevels.end() ? 0 : it->second;
        // With 5 entries in levels, an ornament at level 3 is still considered for level 4, but
        // one at level 4 is not. The null check has to come before unlocksAtLevel is read.
        const auto* next = LocationSettings::OrnamentRow(ornament, current + 1);
        if (!next || current + 1 >= static_cast<int32_t>(ornament.levels.size()) ||
            GameManager::CurrentPlayLv() < next->unlocksAtLevel)
            continue;
        consider(ParkUpgrade::Ornament, ornament.ornamentName);
    }
    return best;
}

// Clicks the centre of the button as a pointer would, and works only when the input backend is a
// ScriptedInput. False means that no click was sent.
bool ParkAutoplay::Tap(engine::Button* button) {
    auto* input = dynamic_cast<engine::ScriptedInput*>(engine::Input::Backend());
    auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!input || !rect || !button->gameObject()->activeInHierarchy()) return false;
    const engine::Vector2 centre = rect->ScreenRect().center();
    // If something else lies over the centre, the click would land there, so the tap is refused.
    if (engine::EventSystem::ButtonAt(centre) != button) return false;
    input->Click(centre);
    return true;
}
