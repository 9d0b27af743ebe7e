#pragma once

// Registers every scene of the game with its build index and builder.
struct SceneCatalog {
    static void RegisterAll();

    static void BuildStartup();
    static void BuildSelectCharacter();
    static void BuildMain();
    static void BuildTrack();
};
