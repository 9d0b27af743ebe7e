/*
 * Hands out the race's three events from one record per engine context, so whoever raises an event
 * and whoever listens in that context share the same object.
 */
#include "game/GameEventAssets.h"
#include "engine/core/Context.h"

using Korvane::GameEvents::GameEventArg;

namespace {
// The event assets of one engine context.
struct Assets {
    GameEventArg levelStarted, levelCompleted, levelFailed;
};
}  // namespace

GameEventArg& GameEventAssets::levelStarted() {
    return engine::Current<Assets>().levelStarted;
}

GameEventArg& GameEventAssets::levelCompleted() {
    return engine::Current<Assets>().levelCompleted;
}

GameEventArg& GameEventAssets::levelFailed() {
    return engine::Current<Assets>().levelFailed;
}
