#pragma once

#include <gtest/gtest.h>

#include "app/game/GameProcess.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "park/sim/GameManager.h"
#include "services/AudioController.h"
#include "services/SessionState.h"
#include "shell/GameController.h"
#include "tests/engine/FreshContexts.h"

// A clean engine and game for every test: the test's own context (no scenes, no catalog, in-memory
// preferences, fresh class-level state), wired, with seeded randomness.
class TestWorld : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    // A new game midway through the test, as a new process would start it.
    static void ResetAll() {
        FreshContexts::Restart();
        engine::Random::InitState(7);
    }

    static void RunFrames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i)
            engine::Application::RunFrame(dt);
    }
    static void RunSeconds(double seconds, float dt = kFrame) {
        RunFrames(static_cast<int>(seconds / dt + 0.5), dt);
    }
};
