/*
 * Each function-local static is built on first call and returned ever after, so its listener list
 * survives scene changes.
 */
#include "game/GameEventAssets.h"

using Korvane::GameEvents::GameEventArg;

GameEventArg& GameEventAssets::levelStarted() {
    static GameEventArg asset;
    return asset;
}

GameEventArg& GameEventAssets::levelCompleted() {
    static GameEventArg asset;
    return asset;
}

GameEventArg& GameEventAssets::levelFailed() {
    static GameEventArg asset;
    return asset;
}
