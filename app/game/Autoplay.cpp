#include "app/game/Autoplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "race/actors/CharacterSelect.h"
#include "shell/GameController.h"
#include "shell/GameStateAction.h"

namespace {
// A person takes a moment to read a screen before pressing on.
constexpr int kReadingFrames = 45;
}  // namespace

void Autoplay::Tick() {
    if (ChooseCharacter()) return;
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
    PressStateButton(state == GameState::Start ? GameState::Race : GameState::Start);
}

bool Autoplay::ChooseCharacter() {
    CharacterSelect* select = engine::FindObjectOfType<CharacterSelect>();
    if (!select) return false;
    if (select->loadingOperation() || select->Characters.empty() || !select->Characters.front()) return true;
    if (++waitFrames_ < kReadingFrames) return true;
    engine::Transform* button = select->Characters.front()->transform().Find("SelectButton");
    if (button && Tap(button->gameObject()->GetComponent<engine::Button>())) waitFrames_ = 0;
    return true;
}

void Autoplay::PressStateButton(GameState target) {
    for (GameStateAction* action : engine::FindObjectsOfType<GameStateAction>()) {
        if (action->gameState != target || !action->button()) continue;
        if (Tap(action->button())) waitFrames_ = 0;
        return;
    }
}

bool Autoplay::Tap(engine::Button* button) {
    auto* input = dynamic_cast<engine::ScriptedInput*>(engine::Input::Backend());
    auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!input || !rect) return false;
    const engine::Vector2 centre = rect->ScreenRect().center();
    if (engine::EventSystem::ButtonAt(centre) != button) return false;
    input->Click(centre);
    return true;
}
