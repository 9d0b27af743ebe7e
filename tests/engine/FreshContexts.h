#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <utility>

#include "engine/core/Context.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/UrlOpener.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"

// Every test runs in an engine context of its own, made before its fixture and destroyed after it, so
// no test sees what another left behind. `prepare` readies each new context (the game's wiring).
class FreshContexts : public ::testing::EmptyTestEventListener {
  public:
    explicit FreshContexts(void (*prepare)()) : prepare_(prepare) { running_ = this; }
    ~FreshContexts() override { running_ = nullptr; }

    void OnTestStart(const ::testing::TestInfo&) override { Make(); }
    void OnTestEnd(const ::testing::TestInfo&) override { context_.reset(); }

    // Starts afresh midway through a test, as a new process would: the preferences are saved and
    // closed as a game leaving does, and a new context replaces the test's. What the test set up
    // around the game goes on as it was: its log capture, its data folder, its clock and its opener
    // of web addresses.
    static void Restart() {
        engine::PlayerPrefs::Close();
        engine::LogCapture* capture = engine::LogCapture::Release();
        const std::filesystem::path folder = engine::DataFolder::PersistentDataPath();
        auto clock = engine::DateTime::Clock();
        auto launcher = engine::UrlOpener::CurrentLauncher();
        running_->context_.reset();
        running_->Make();
        engine::LogCapture::Adopt(capture);
        engine::DataFolder::SetPersistentDataPath(folder);
        if (clock) engine::DateTime::SetClock(std::move(clock));
        engine::UrlOpener::SetLauncher(std::move(launcher));
    }

    static int RunAll(int argc, char** argv, void (*prepare)() = nullptr) {
        ::testing::InitGoogleTest(&argc, argv);
        ::testing::UnitTest::GetInstance()->listeners().Append(new FreshContexts(prepare));
        return RUN_ALL_TESTS();
    }

  private:
    void Make() {
        context_.emplace();
        if (prepare_) prepare_();
    }

    static inline FreshContexts* running_ = nullptr;
    void (*prepare_)();
    std::optional<engine::ScopedContext> context_;
};
