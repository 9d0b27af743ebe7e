/*
 * Reads the command line and chooses between a career over several seeds, a headless run and a run
 * in a window. Bad options end with exit code 2 and a window that cannot be made with 1; otherwise
 * the chosen runner's result is the exit code.
 */
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/game/CareerRunner.h"
#include "app/game/GameProcess.h"
#include "app/game/GameRunner.h"
#include "app/game/LaunchOptions.h"
#include "app/window/WindowFrontEnd.h"

int main(int argc, char** argv) {
    LaunchOptions options;
    try {
        options = LaunchOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "splashway: %s\n%s\n", e.what(), LaunchOptions::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", LaunchOptions::Help().c_str());
        return 0;
    }
    if (options.version) {
        std::printf("splashway %s\n", SPLASHWAY_VERSION);
        return 0;
    }
    // Taken before GameProcess is made, so main holds no engine of its own during a career.
    if (!options.seeds.empty()) return CareerRunner(options).Run();
    // The game's engine, alive until the window and the run are gone.
    GameProcess game(options.seed);
    if (options.headless) return GameRunner(options).Run();
    // Locals are destroyed in reverse order, so the window has to be declared after game.
    std::unique_ptr<WindowFrontEnd> window;
    try {
        window = std::make_unique<WindowFrontEnd>(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "splashway: %s; without a display, run with --headless\n", e.what());
        return 1;
    }
    return GameRunner(options).Run(window.get());
}
