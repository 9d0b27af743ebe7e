#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
}
class Movement;

enum class OpponentType { Rusher = 0, Defensive = 1, Disruptor = 2 };

inline constexpr engine::EnumTable kOpponentTypeNames(
    std::array<std::pair<std::string_view, OpponentType>, 3>{{
        {"Rusher", OpponentType::Rusher},
        {"Defensive", OpponentType::Defensive},
        {"Disruptor", OpponentType::Disruptor},
    }});

// A computer racer: a timed decision routine picks its speed and line from
// its type and where it is relative to the player.
class Opponent : public engine::Component {
  public:
    static constexpr float speedElasticityRate = 0.05f;

    float speedTransition = 1.0f;
    float horizontalTransition = 1.0f;
    float defaultMovementSwitchMin = 0.5f;
    float defaultMovementSwitchMax = 1.5f;
    float positionCheckDelay = 1.5f;
    ::Movement* movement = nullptr;
    engine::GameObject* crownObject = nullptr;
    // Raised by Initialize, once the opponent has its type and name; the label over it follows.
    engine::Event<const Opponent&> Named;

    void Initialize(OpponentType opponentType);
    void Enable();
    void Disable();
    void Update() override;

    ::Movement* Movement() const { return movement; }
    bool IsActive() const { return isActive_; }
    OpponentType Type() const { return opponentType_; }
    bool IsOpponentTypeVisible() const { return isOpponentTypeVisible_; }
    const std::string& Name() const { return name_; }
    const std::string& TypeIndicator() const { return typeIndicator_; }
    float TargetSpeed() const { return targetSpeed_; }
    float TargetHorizontal() const { return targetHorizontal_; }
    float MovementSwitch() const { return movementSwitch_; }

    // One decision; public so its table can be tested without the routine.
    void Decide();

  private:
    engine::Routine DecisionRoutine();
    engine::Routine PositionCheck();
    void ResetMotion();

    float speedMin_ = 0.0f, speedMax_ = 0.0f;
    int trackElementReactionRange_ = 20;
    float rusherCatchSpeedMax_ = 0.0f, defensiveCatchSpeedMax_ = 0.0f, disruptorCatchSpeedMax_ = 0.0f;
    float currentSpeed_ = 0.0f, targetSpeed_ = 0.0f;
    float currentHorizontal_ = 0.0f, targetHorizontal_ = 0.0f, lastHorizontal_ = 0.0f;
    float movementSwitch_ = 0.0f;
    engine::RoutineId movementRoutine_ = 0;
    engine::RoutineId positionCheckRoutine_ = 0;
    bool isOpponentTypeVisible_ = false;
    bool isActive_ = false;
    OpponentType opponentType_ = OpponentType::Rusher;
    std::string name_;
    std::string typeIndicator_;
};
