#pragma once

#include <optional>
#include <string>

#include "park/sim/GameManager.h"

// The park's bot: now and then it buys the cheapest upgrade it can afford
// through the economy's own purchase calls, keeping half of what it earned
// since its last purchase, and when nothing is affordable it takes an
// offered video for a free level, as the upgrade panel offers one.
class ParkAutoplay {
  public:
    static constexpr double kDecisionSeconds = 5.0;
    static constexpr double kVideoSeconds = 90.0;
    // Videos pay for upgrades from this player level, as the panels offer them.
    static constexpr int kVideoLevel = 3;

    // Called once a frame by the runner.
    void Tick();

  private:
    struct Choice {
        ParkUpgrade upgrade = ParkUpgrade::Speed;
        std::string ornament;
        uint64_t price = 0;
    };
    std::optional<Choice> Cheapest(const GameManager& manager) const;
    bool TakeVideo(const Choice& choice);

    double nextDecision_ = kDecisionSeconds;
    double nextVideo_ = 0.0;
    uint64_t afterLastPurchase_ = 0;
    int location_ = -1;
    bool videoPending_ = false;
};
