#pragma once

#include "app/scenes/SceneCatalog.h"
#include "engine/input/ScriptedInput.h"
#include "race/actors/CharacterController.h"
#include "race/actors/OpponentController.h"
#include "race/actors/PlayerController.h"
#include "race/progress/ScoreController.h"
#include "tests/TestWorld.h"

// A race scene with its track loaded, waiting on the start screen.
class RaceSceneTest : public TestWorld {
  protected:
    engine::ScriptedInput input;

    void SetUp() override {
        TestWorld::SetUp();
        engine::Input::SetBackend(&input);
        SceneCatalog::RegisterAll();
    }

    GameController* game() { return GameController::Instance(); }

    void RunUntil(GameState state, int maxFrames = 8000) {
        for (int i = 0; i < maxFrames && !(game() && game()->gameState == state); ++i)
            RunFrames(1);
        ASSERT_TRUE(game() && game()->gameState == state) << "never reached " << kGameStateNames.Name(state);
    }

    void BootToStart() {
        engine::SceneManager::LoadSceneNow(GameController::MainSceneIndexOffset);
        RunUntil(GameState::Start);
    }

    void StartRace() {
        game()->SetGameState(GameState::Race);
        game()->SetGameRaceState(GameRaceState::Race);
    }
};
