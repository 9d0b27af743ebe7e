#include "app/game/AutoplayDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/input/ScriptedInput.h"
#include "game/RequireInstance.h"
#include "race/actors/PlayerController.h"
#include "race/track/Movement.h"
#include "race/track/Track.h"
#include "race/track/TrackController.h"
#include "shell/GameController.h"

namespace {

// Where the racer should be across the slide: a booster or a ramp close ahead, else the middle.
float TargetHorizontal(const Movement& racer, int range) {
    const Track* track = TrackController::Instance() ? RequireInstance<TrackController>().Track() : nullptr;
    if (!track) return 0.0f;
    const int node = racer.CurrentNodeIndex();
    if (track->IsSpeedBoosterInRange(node, range))
        return track->GetClosestSpeedBoosterHorizontalPosition(node, range);
    if (track->IsWaterRampInRange(node, range))
        return track->GetClosestWaterRampHorizontalPosition(node, range);
    return 0.0f;
}

}  // namespace

AutoplayDriver::Hands AutoplayDriver::SkillHands() const {
    // A casual player notices an element late and drags lazily, so it misses the ones off its line.
    if (skill_ == BotSkill::Casual) return {15, 0.0095f, 0.13f};
    return {35, 0.02f, 0.04f};
}

void AutoplayDriver::Tick() {
    if (skill_ == BotSkill::Idle) return;
    auto* input = dynamic_cast<engine::ScriptedInput*>(engine::Input::Backend());
    PlayerController* player = PlayerController::Instance();
    if (!input || !player || !player->Movement()) return;
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    // The steering reads a drag against the window's height (the slide on screen is as large as the
    // window is tall), so the hands move by shares of an upright 9:16 screen of that height: one seed
    // rides one race on every window.
    const float span = height * 9.0f / 16.0f;
    const engine::Vector2 home(width * 0.5f, height * 0.4f);
    if (!holding_) {
        finger_ = home;
        input->PointerDown(finger_);
        holding_ = true;
        return;
    }
    const Movement& racer = *player->Movement();
    const Hands hands = SkillHands();
    const float error =
        std::clamp(TargetHorizontal(racer, hands.lookAheadNodes), -0.85f, 0.85f) - racer.Horizontal();
    // A steady drag proportional to how far off the line the racer is; small errors are left alone.
    if (std::fabs(error) > hands.deadZone)
        finger_.x += std::clamp(error, -1.0f, 1.0f) * span * hands.dragPerFrame;
    // Far from the middle, lift and put the finger down there again: a new finger moves nothing.
    if (finger_.x < home.x - span * 0.4f || finger_.x > home.x + span * 0.4f) {
        input->PointerUp(finger_);
        holding_ = false;
        return;
    }
    input->PointerMove(finger_);
}

void AutoplayDriver::Release() {
    if (!holding_) return;
    if (auto* input = dynamic_cast<engine::ScriptedInput*>(engine::Input::Backend()))
        input->PointerUp(finger_);
    holding_ = false;
}
