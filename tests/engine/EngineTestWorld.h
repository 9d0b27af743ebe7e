/*
 * Base fixture that brings the engine to the same state before and after each test and moves it on
 * in fixed steps, so results do not hang on real time.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "engine/storage/PlayerPrefs.h"

// A clean engine for every test, with no game code: no scenes, no catalog,
// in-memory preferences, seeded randomness.
class EngineTestWorld : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    static void ResetAll() {
        engine::ResetEngine();
        engine::SceneManager::ClearCatalog();
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        engine::Random::InitState(7);
    }

    static void RunFrames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i)
            engine::Application::RunFrame(dt);
    }
    static void RunSeconds(double seconds, float dt = kFrame) {
        // Adding 0.5 rounds to the nearest frame: 1.1 seconds at kFrame comes to 65.99999 and has
        // to give 66, not 65.
        RunFrames(static_cast<int>(seconds / dt + 0.5), dt);
    }
};
