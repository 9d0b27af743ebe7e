// A race set up for the step benchmarks: the track scene and the race physics
// with as many racers as asked for, already moving, without the rest of the game.
#pragma once

#include <vector>

#include "app/scenes/SceneCatalog.h"
#include "bench/NewGame.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/storage/DataReader.h"
#include "game/GameSettings.h"
#include "race/actors/RacerPrefab.h"
#include "race/track/PhysicsCharacter.h"
#include "race/track/PhysicsController.h"
#include "race/track/TrackController.h"

namespace bench {

constexpr float kStep = 0.02f;

struct Race {
    std::vector<PhysicsCharacter*> racers;
};

// A race of the player and the given number of opponents on track 1, fifty steps in.
inline Race SetUpRace(int opponents) {
    NewGame(11);
    SceneCatalog::RegisterTracks();
    engine::SceneManager::Register(2, "RaceBench", [](engine::Scene&) {
        engine::GameObject::Create("TrackController")
            ->AddComponent<TrackController>()
            ->LoadEditorValues(engine::DataReader::Open("tracks/Tracks.json"));
        engine::GameObject::Create("PhysicsController")
            ->AddComponent<PhysicsController>()
            ->LoadEditorValues(engine::DataReader::Open("RacePhysics.json"));
    });
    engine::SceneManager::LoadSceneNow(2);
    TrackController& tracks = *TrackController::Instance();
    tracks.StartRoutine(tracks.LoadTrackSceneAsync(1));
    for (int i = 0; i < 10 && !tracks.Track(); ++i)
        engine::Application::RunFrame(kStep);
    engine::Application::RunFrame(kStep);

    PhysicsController& physics = *PhysicsController::Instance();
    physics.Initialize();
    const GameSettings settings = GameSettings::LoadFile();
    const int entrance = tracks.TrackEntranceAttachIndex();
    // Spread as the opponents start: close enough that they meet and bump on the way.
    const int spread = settings.InitialOpponentSpread;
    Race race;
    race.racers.push_back(
        physics.AddPhysicsCharacter(RacerPrefab::Create("Player", "Player"), false, entrance));
    for (int j = 0; j < opponents; ++j)
        race.racers.push_back(physics.AddPhysicsCharacter(RacerPrefab::Create("Opponent", "Opponent"), false,
                                                          entrance + 15 + j * spread));
    tracks.InitializeTrack();
    physics.InitializeRamps();
    physics.Enable();
    // Opponents steer a little from side to side so that they cross and collide.
    for (size_t i = 0; i < race.racers.size(); ++i)
        race.racers[i]->Body()->SetPosition(
            {(static_cast<float>(i % 5) - 2.0f) * 2.0f, race.racers[i]->Body()->position().y});
    for (int i = 0; i < 50; ++i)
        engine::Application::RunFrame(kStep);
    return race;
}

// One fixed step as the frame loop runs it.
inline void FixedStep() {
    engine::Time::BeginFixedStep();
    engine::World::Get().RunFixedUpdate();
    engine::Physics2D::Simulate(engine::Time::FixedDeltaTime());
    engine::Physics3D::Simulate();
    engine::Time::EndFixedStep();
}

}  // namespace bench
