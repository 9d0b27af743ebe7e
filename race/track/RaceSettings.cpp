#include "race/track/RaceSettings.h"

#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "shell/GameController.h"

namespace {
std::optional<GameSettings>& Fallback() {
    static std::optional<GameSettings> fallback;
    return fallback;
}
}  // namespace

const GameSettings& RaceSettings::Current() {
    // Racers ask every step; without a game controller, look for one at most once a frame.
    static engine::Ref<GameController> game;
    static int searchedFrame = -1;
    if (!game && searchedFrame != engine::Time::FrameCount()) {
        searchedFrame = engine::Time::FrameCount();
        game = GameController::Instance();
    }
    if (game) return game->GameSettings();
    if (!Fallback()) Fallback() = GameSettings::LoadFile();
    return *Fallback();
}

void RaceSettings::SetFallback(const GameSettings* settings) {
    if (settings)
        Fallback() = *settings;
    else
        Fallback().reset();
}
