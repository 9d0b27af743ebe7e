#pragma once

#include <string>

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine
class GameManager;
class TopBar;
struct TrackLook;

// Registers every scene of the game with its build index and builder.
struct SceneCatalog {
    static void RegisterAll();

    static void BuildStartup();
    static void BuildSelectCharacter();
    static void BuildMain();
    // A track scene from its generated data file (data/tracks/...).
    static void BuildTrack(const std::string& file, const TrackLook& look);
    // The tracks of data/tracks/Tracks.json, track k at build index k + 2.
    static void RegisterTracks();
    // The park: its loading scene and the park itself, after the tracks.
    static void BuildPreloader();
    static void BuildGameScene();
    // Every park location (only the current one shown), the speed-up button and the new-slide pop-up.
    static void BuildParkLocations(engine::GameObject* canvasRoot, GameManager& manager);
    // Everything the park player taps: the bottom panel, boosters, drone, menus and reward pop-ups.
    static void BuildParkPanels(engine::GameObject* hud, engine::GameObject* popups, engine::Canvas* canvas,
                                TopBar& top);
};
