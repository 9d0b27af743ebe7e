#include "app/game/Autoplay.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "shell/GameController.h"
#include "shell/GameStateAction.h"

namespace {
// A person takes a moment to read a screen before pressing on.
constexpr int kReadingFrames = 45;
}  // namespace

void Autoplay::Tick() {
    GameController* game = GameController::Instance();
    if (!game) return;
    const GameState state = game->gameState;
    if (state == GameState::Score && !inScore_) {
        inScore_ = true;
        ++finishedRaces_;
    } else if (state != GameState::Score) {
        inScore_ = false;
    }
    if (state != GameState::Start && state != GameState::Score) {
        waitFrames_ = 0;
        return;
    }
    if (++waitFrames_ < kReadingFrames) return;
    waitFrames_ = 0;
    PressStateButton(state == GameState::Start ? GameState::Race : GameState::Start);
}

void Autoplay::PressStateButton(GameState target) {
    for (GameStateAction* action : engine::FindObjectsOfType<GameStateAction>()) {
        if (action->gameState != target || !action->button()) continue;
        action->button()->Click();
        return;
    }
}
