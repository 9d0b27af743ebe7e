/*
 * Gives every scene its build index and its builder, in a fixed order: three scenes with set
 * numbers, the tracks, then the two park scenes.
 */
#include "app/scenes/SceneCatalog.h"

#include "engine/core/SceneManager.h"

void SceneCatalog::RegisterAll() {
    using engine::SceneManager;
    SceneManager::Register(0, "Startup", [](engine::Scene&) { BuildStartup(); });
    SceneManager::Register(1, "selectCharacter", [](engine::Scene&) { BuildSelectCharacter(); });
    SceneManager::Register(2, "Main", [](engine::Scene&) { BuildMain(); });
    RegisterTracks();
    // Must be read after RegisterTracks, so that the park follows the tracks: ten tracks at 3 to
    // 12 make it 13 and 14.
    const int park = SceneManager::SceneCountInBuildSettings();
    SceneManager::Register(park, "Preloader", [](engine::Scene&) { BuildPreloader(); });
    SceneManager::Register(park + 1, "GameScene", [](engine::Scene&) { BuildGameScene(); });
}
