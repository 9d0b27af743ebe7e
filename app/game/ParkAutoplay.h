#pragma once

#include <optional>
#include <string>

#include "park/sim/EventKind.h"
#include "park/sim/GameManager.h"

namespace engine {
class Button;
}

// The park's bot. It plays through the panels' buttons, with input events
// like a person: it takes every offer (the offline earnings, the level-up
// reward, the drone, round boosters) with a video when one is ready, opens
// the next location as soon as the player level allows, and now and then
// buys the cheapest upgrade it can afford from the bottom panel, the castle
// menu or the decorations menu, keeping half of what it earned since its
// last purchase; when nothing is affordable it takes a video for a free
// level where the panel offers one. Round-booster offers that stopped are
// brought back by a visit to the race's start screen and back. Every offer's event on the park bus is
// written to the log as it happens.
class ParkAutoplay {
  public:
    static constexpr double kStepSeconds = 0.5;
    // After asking for a video a person waits for it instead of asking again.
    static constexpr double kVideoWaitSeconds = 4.0;
    static constexpr double kAfterAdSeconds = 1.0;
    static constexpr double kDecisionSeconds = 5.0;
    static constexpr double kVideoSeconds = 90.0;
    // Videos pay for upgrades from this player level, as the panels offer them.
    static constexpr int kVideoLevel = 3;

    ParkAutoplay() = default;
    ParkAutoplay(const ParkAutoplay&) = delete;
    ParkAutoplay& operator=(const ParkAutoplay&) = delete;
    ~ParkAutoplay();

    // Called once a frame by the runner.
    void Tick();

  private:
    struct Choice {
        ParkUpgrade upgrade = ParkUpgrade::Speed;
        std::string ornament;
        uint64_t price = 0;
    };

    void Listen(bool on);
    bool AnswerOpenPanels();
    bool AnswerMenus();
    bool TakeOffers();
    // Round-booster offers stop in a park scene whose first offer found the player below their level; a
    // short visit to the race and back brings them again.
    bool VisitTheRaceForOffers();
    bool ReturnToThePark();
    bool TapVideo(engine::Button* button);
    bool OpenNextLocation(const GameManager& manager);
    bool Purchase(const GameManager& manager, double now);
    std::optional<Choice> Cheapest(const GameManager& manager) const;
    // Taps the button's centre on the next frame if a tap there would reach it.
    static bool Tap(engine::Button* button);

    double nextStep_ = 0.0;
    double nextDecision_ = kDecisionSeconds;
    double nextVideo_ = 0.0;
    uint64_t afterLastPurchase_ = 0;
    int location_ = -1;
    int visitedUpTo_ = 0;
    std::optional<int> targetLocation_;
    std::optional<Choice> pending_;  // a purchase waiting for its menu to open
    bool listening_ = false;
    bool returning_ = false;
    bool boosterTaken_ = false;
};
