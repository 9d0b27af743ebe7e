/*
 * Runs one computer racer with two timed routines and a smoothing step per frame. Decide writes
 * the target speed, the target line and the next wait; Update eases the current values toward
 * those targets and hands them to the physics, while PositionCheck only switches the crown.
 * Initialize copies its speed limits from the OpponentController, so the difficulty must be
 * applied before it runs. Enable and Disable both go through ResetMotion, so a run begins from
 * zero speed with no older routine still going.
 */
#include "race/actors/Opponent.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/RaceFlow.h"
#include "game/RequireInstance.h"
#include "race/actors/CharacterController.h"
#include "race/actors/NickNameGenerator.h"
#include "race/actors/OpponentController.h"
#include "race/actors/PlayerController.h"
#include "race/track/Movement.h"
#include "race/track/PhysicsCharacter.h"
#include "race/track/PhysicsController.h"
#include "race/track/Track.h"
#include "race/track/TrackController.h"

using engine::Mathf;
using engine::Random;

// The controller lists a racer only after this returns, so on a first spawn the names gathered
// here are those of the racers spawned earlier.
void Opponent::Initialize(OpponentType opponentType) {
    opponentType_ = opponentType;
    isOpponentTypeVisible_ = RequireInstance<RaceFlow>().GameSettings().IsOpponentTypeVisible;
    // The label is the first two letters of the type name: a Rusher gets " (Ru)".
    typeIndicator_ =
        isOpponentTypeVisible_
            ? std::string(" (") + std::string(kOpponentTypeNames.Name(opponentType).substr(0, 2)) + ")"
            : "";
    // Every opponent gets a name, label or not: the score screen lists the finishers by it, so none may
    // be the player's or another opponent's of this race.
    std::vector<std::string> taken{std::string(NickNameGenerator::PlayerName)};
    if (const OpponentController* controller = OpponentController::Instance())
        for (const Opponent* other : controller->Opponents())
            if (other != this) taken.push_back(other->Name());
    name_ = NickNameGenerator::GetUnusedNickName(taken);
    Named.Raise(*this);
    const OpponentController* controller = OpponentController::Instance();
    // These are copies. A later change of difficulty in the controller reaches this racer only
    // through another Initialize.
    speedMin_ = controller->OpponentSpeedMin();
    speedMax_ = controller->OpponentSpeedMax();
    trackElementReactionRange_ = controller->TrackElementReactionRange();
    rusherCatchSpeedMax_ = controller->RusherCatchSpeedMax();
    defensiveCatchSpeedMax_ = controller->DefensiveCatchSpeedMax();
    disruptorCatchSpeedMax_ = controller->DisruptorCatchSpeedMax();
}

// The targets are cleared along with the current values, or Update would ease back toward the last
// decision. The wait starts at its maximum, so with the default values the first decision falls
// 1.5 seconds after Enable.
void Opponent::ResetMotion() {
    movementSwitch_ = defaultMovementSwitchMax;
    currentSpeed_ = targetSpeed_ = 0.0f;
    currentHorizontal_ = targetHorizontal_ = lastHorizontal_ = 0.0f;
    StopRoutine(movementRoutine_);
    StopRoutine(positionCheckRoutine_);
}

void Opponent::Enable() {
    // The flag has to be set before the routines start, since both loops test it. ResetMotion
    // comes before them too, because it stops whatever the two routine ids refer to.
    isActive_ = true;
    if (movement) movement->SetEnabled(true);
    ResetMotion();
    movementRoutine_ = StartRoutine(DecisionRoutine());
    positionCheckRoutine_ = StartRoutine(PositionCheck());
}

void Opponent::Disable() {
    isActive_ = false;
    if (movement) movement->SetEnabled(false);
    ResetMotion();
}

void Opponent::Update() {
    if (!isActive_) return;
    const float dt = engine::Time::DeltaTime();
    PhysicsController* physics = PhysicsController::Instance();
    // One look-up serves both commands; without a body the controller's own calls report it.
    ::PhysicsCharacter* body = physics->Find(movement);
    // Closes a share of the gap per frame: at a rate of 1 and a frame of 0.02 seconds, 2 percent
    // of it. The clamp stops a long frame from overshooting, as a share of 1.5 would.
    currentSpeed_ += (targetSpeed_ - currentSpeed_) * Mathf::Clamp01(dt * speedTransition);
    if (body)
        body->SetSpeed(currentSpeed_);
    else
        physics->SetPhysicsCharacterSpeed(movement, currentSpeed_);
    currentHorizontal_ +=
        (targetHorizontal_ - currentHorizontal_) * Mathf::Clamp01(dt * horizontalTransition);
    // The physics takes a sideways step, not a position, so the change since the last frame is
    // sent: moving from 0.10 to 0.11 gives 0.5.
    const float sideways = (currentHorizontal_ - lastHorizontal_) * 50.0f;
    if (body)
        body->Move(sideways);
    else
        physics->MovePhysicsCharacterHorizontally(movement, sideways);
    lastHorizontal_ = currentHorizontal_;
}

engine::Routine Opponent::DecisionRoutine() {
    while (isActive_) {
        co_await engine::Seconds{movementSwitch_};
        // The racer may have been disabled during the wait.
        if (!isActive_) break;
        Decide();
    }
}

// Compares node indices to tell who is ahead, then sets all three outputs: line, wait and speed.
// It reads targetSpeed_ as left by the previous decision, so speed builds up from one call to the
// next.
void Opponent::Decide() {
    const ::Movement* player = RequireInstance<PlayerController>().Movement();
    const int P = player->CurrentNodeIndex();
    const int O = movement->CurrentNodeIndex();
    const bool behind = O < P;
    const float h = Mathf::Clamp(player->Horizontal(), -1.0f, 1.0f);
    const float e = speedElasticityRate;
    const int r = trackElementReactionRange_;

    // Stays empty when nothing is in reach. A booster wins over a water ramp, which is looked for
    // only if no booster is in range.
    std::optional<float> element;
    if (const Track* track = RequireInstance<TrackController>().Track()) {
        if (track->IsSpeedBoosterInRange(O, r))
            element = track->GetClosestSpeedBoosterHorizontalPosition(O, r);
        else if (track->IsWaterRampInRange(O, r))
            element = track->GetClosestWaterRampHorizontalPosition(O, r);
    }
    auto usualWait = [&] { return Random::Range(defaultMovementSwitchMin, defaultMovementSwitchMax); };
    // With the default values this gives 0.25 to 0.5 seconds, against 0.5 to 1.5 for the usual
    // wait.
    auto shortWait = [&] {
        return Random::Range(0.5f * defaultMovementSwitchMin, defaultMovementSwitchMax / 3.0f);
    };
    // One decision adds just 0.05, so catching up takes several. From a standstill the clamp lifts
    // the first target straight to speedMin_, and the catch-up bonus raises only the ceiling.
    auto faster = [&](float catchUp) {
        return Mathf::Clamp(targetSpeed_ + e, speedMin_, speedMax_ + catchUp);
    };
    // Still speeds up, but without the bonus: a target that catching up took above speedMax_ drops
    // back to it at once.
    auto steady = [&] { return Mathf::Clamp(targetSpeed_ + e, speedMin_, speedMax_); };
    auto slower = [&] { return Mathf::Clamp(targetSpeed_ - e, speedMin_, speedMax_); };
    auto elementOr = [&](float fallback) { return element ? *element : fallback; };
    // Mirrors the element's position: a booster at 0.4 gives a target of -0.4.
    auto awayFromElementOr = [&](float fallback) { return element ? -*element : fallback; };

    switch (opponentType_) {
        case OpponentType::Rusher:
            targetHorizontal_ = element ? *element : Random::Range(-1.0f, 1.0f);
            movementSwitch_ = usualWait();
            // With the player at node 100, a Rusher speeds up to node 99, holds steady from 100 to
            // 109 and slows from 110 on.
            targetSpeed_ = behind ? faster(rusherCatchSpeedMax_) : (O < P + 10 ? steady() : slower());
            break;
        case OpponentType::Defensive:
            if (behind) {
                // Behind, it heads for an element or else the side opposite the player; ahead, it
                // shuns elements and otherwise takes the player's own line.
                targetHorizontal_ = elementOr(-h);
                movementSwitch_ = shortWait();
                targetSpeed_ = faster(defensiveCatchSpeedMax_);
            } else if (O < P + 3) {
                targetHorizontal_ = awayFromElementOr(h);
                movementSwitch_ = usualWait();
                targetSpeed_ = steady();
            } else {
                targetHorizontal_ = awayFromElementOr(h);
                movementSwitch_ = shortWait();
                targetSpeed_ = slower();
            }
            break;
        case OpponentType::Disruptor:
            // With the player at node 100 the four cases are below 88, above 103, 88 to 99, and
            // 100 to 103. The far cases must be tested first, since the test for being behind
            // would also catch nodes below 88. The two near cases ignore track elements and follow
            // the player's line.
            if (O < P - 12) {
                targetHorizontal_ = elementOr(-h);
                movementSwitch_ = usualWait();
                targetSpeed_ = faster(disruptorCatchSpeedMax_);
            } else if (O > P + 3) {
                targetHorizontal_ = awayFromElementOr(-h);
                movementSwitch_ = usualWait();
                targetSpeed_ = slower();
            } else if (behind) {
                targetHorizontal_ = h;
                movementSwitch_ = shortWait();
                targetSpeed_ = faster(disruptorCatchSpeedMax_);
            } else {
                targetHorizontal_ = h;
                movementSwitch_ = shortWait();
                targetSpeed_ = slower();
            }
            break;
    }
}

engine::Routine Opponent::PositionCheck() {
    // The loop ends at the finish line, so the crown then keeps the state of the last check.
    while (isActive_ && !movement->IsFinishLineReached()) {
        if (crownObject) {
            const bool leads = RequireInstance<CharacterController>().GetOpponentRacePosition(movement) == 1;
            if (crownObject->activeInHierarchy() != leads) crownObject->SetActive(leads);
        }
        co_await engine::Seconds{positionCheckDelay};
    }
}
