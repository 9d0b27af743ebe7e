/*
 * Shared fixture for tests that need a real track with physics. SetUp registers a small race
 * scene, LoadTrack builds it and loads a track into it, and the other helpers add racers, start
 * the race, place bodies and advance time. They reach the controllers through their singletons, so
 * LoadTrack has to succeed before any of them is used.
 */
#pragma once

#include <gtest/gtest.h>

#include "app/scenes/SceneCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/storage/DataReader.h"
#include "race/actors/RacerPrefab.h"
#include "race/track/Movement.h"
#include "race/track/PhysicsCharacter.h"
#include "race/track/PhysicsController.h"
#include "race/track/RaceSettings.h"
#include "race/track/Slide.h"
#include "race/track/Track.h"
#include "race/track/TrackController.h"
#include "tests/TestWorld.h"

// A race scene with only the track and physics controllers, and the real
// tracks of data/ loaded into it as the race flow does.
class TrackTestWorld : public TestWorld {
  protected:
    static constexpr int kRaceScene = 2;

    void SetUp() override {
        TestWorld::SetUp();
        // The physics state and settings fallback are static and outlive a test, so they are
        // cleared both before and after. Registering the scene only stores how to build it;
        // LoadTrack does the building.
        ResetPhysics();
        SceneCatalog::RegisterTracks();
        engine::SceneManager::Register(kRaceScene, "RaceTest", [](engine::Scene&) { BuildRace(); });
    }
    void TearDown() override {
        TestWorld::TearDown();
        ResetPhysics();
    }
    static void ResetPhysics() {
        engine::Physics2D::Reset();
        engine::Physics3D::Reset();
        // Drops settings that a test put in place, so the next test does not run with them.
        RaceSettings::SetFallback(nullptr);
    }
    static void BuildRace() {
        engine::GameObject::Create("TrackController")
            ->AddComponent<TrackController>()
            ->LoadEditorValues(engine::DataReader::Open("tracks/Tracks.json"));
        engine::GameObject::Create("PhysicsController")
            ->AddComponent<PhysicsController>()
            ->LoadEditorValues(engine::DataReader::Open("RacePhysics.json"));
    }

    // Loads the race scene and the track, and lets the slide start.
    Track* LoadTrack(int number) {
        // Loading takes several frames. The loop waits for up to 20 and then returns whatever is
        // there, so the result is null if the track never arrived and callers should assert on it.
        engine::SceneManager::LoadSceneNow(kRaceScene);
        TrackController* tracks = TrackController::Instance();
        tracks->StartRoutine(tracks->LoadTrackSceneAsync(number));
        for (int i = 0; i < 20 && !tracks->Track(); ++i)
            RunFrames(1);
        RunFrames(1);
        return tracks->Track();
    }
    static PhysicsController& Physics() { return *PhysicsController::Instance(); }
    static Slide& CurrentSlide() { return *TrackController::Instance()->Track()->Slide(); }

    // A racer registered with the physics at a node, as the race's Start state does.
    static PhysicsCharacter* AddRacer(const char* name, const char* tag, int node, bool ironTube = false) {
        Movement* movement = RacerPrefab::Create(name, tag);
        // The node is where the racer starts; tests that need an exact spot move the body with
        // Place afterwards.
        return Physics().AddPhysicsCharacter(movement, ironTube, node);
    }
    static void StartRace() {
        // The track is set up before the ramps are registered, and physics is enabled last, when
        // both are ready.
        TrackController::Instance()->InitializeTrack();
        Physics().InitializeRamps();
        Physics().Enable();
    }
    static void Place(PhysicsCharacter* racer, float horizontal, float distance) {
        // Turns slide coordinates into body coordinates: horizontal 0.5 at distance 100 becomes x
        // = -C / 2, y = -100, with C the half-width. It suits horizontals from -1 to 1 and leaves
        // the velocity as it was.
        racer->Body()->SetPosition({-horizontal * Slide::SlideCircumference, -distance});
    }
    // Each frame lasts 0.02 s, one fixed step, so 50 steps are one second of racing.
    static void Step(int fixedSteps = 1) { RunFrames(fixedSteps, 0.02f); }
};
