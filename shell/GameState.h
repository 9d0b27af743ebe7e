#pragma once
// Moved to game/; this forward goes once every branch includes it from there.
#include "game/GameState.h"
