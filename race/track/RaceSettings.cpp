/*
 * Picks the tuning on each call: the settings of a running RaceFlow win, otherwise a record held
 * by the engine context, read from file on first use and then kept.
 */
#include "race/track/RaceSettings.h"

#include <optional>

#include "engine/core/Context.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "game/RaceFlow.h"

namespace {
struct Loaded {
    std::optional<GameSettings> settings;
};

std::optional<GameSettings>& Fallback() {
    return engine::Current<Loaded>().settings;
}
}  // namespace

const GameSettings& RaceSettings::Current() {
    if (const RaceFlow* game = RaceFlow::Instance()) return game->GameSettings();
    if (!Fallback()) Fallback() = GameSettings::LoadFile();
    return *Fallback();
}

void RaceSettings::SetFallback(const GameSettings* settings) {
    // Stores a copy, which goes unread while a RaceFlow exists.
    if (settings)
        Fallback() = *settings;
    else
        Fallback().reset();
}
