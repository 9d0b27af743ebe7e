#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/EnumTable.h"
#include "engine/math/Vector2.h"

// How well the bot steers, so a designer sees the spread of players.
enum class BotSkill { Skilled, Casual, Idle };
// As --bot takes them.
inline constexpr engine::EnumTable kBotSkillNames(std::array<std::pair<std::string_view, BotSkill>, 3>{{
    {"skilled", BotSkill::Skilled},
    {"casual", BotSkill::Casual},
    {"idle", BotSkill::Idle},
}});

// The bot's hands during a race: it holds a finger on the screen and drags it
// sideways, towards the next booster or ramp ahead, else back to the middle
// of the slide and away from the rims. Only input events, like a person.
class AutoplayDriver {
  public:
    explicit AutoplayDriver(BotSkill skill = BotSkill::Skilled) : skill_(skill) {}
    // Called once a frame while the race runs.
    void Tick();
    // Lifts the finger (the race is over or the screen changed).
    void Release();

  private:
    // How far ahead the bot looks, how hard it drags and which errors it lets pass.
    struct Hands {
        int lookAheadNodes;
        float dragPerFrame;  // share of an upright screen's width per frame at full error
        float deadZone;
    };
    Hands SkillHands() const;

    BotSkill skill_;
    bool holding_ = false;
    engine::Vector2 finger_;
};
