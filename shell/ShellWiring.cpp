/*
 * Registers two lookups that ask for the controller instance when they run, not when Install does.
 */
#include "shell/ShellWiring.h"

#include "game/RaceFlow.h"
#include "game/ViewFlow.h"
#include "shell/GameController.h"
#include "shell/ViewController.h"

void ShellWiring::Install() {
    RaceFlow::SetProvider([]() -> RaceFlow* { return GameController::Instance(); });
    ViewFlow::SetProvider([]() -> ViewFlow* { return ViewController::Instance(); });
}
