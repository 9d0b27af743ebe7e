#pragma once

#include "engine/fx/Mesh.h"

namespace engine {
class DataReader;
class GameObject;
}  // namespace engine

// The park's pooled objects: visitors (in a few looks), coin labels and splashes.
class CustomerPrefab {
  public:
    static constexpr int kLooks = 6;
    // How much larger than the shape a visitor is drawn, so the line reads at a phone's size.
    static constexpr float kBodyScale = 1.5f;

    // How a visitor walks (data/ui/ParkLocation.json "visitorAgent").
    struct Agent {
        float radius = 0, speed = 0, acceleration = 0, angularSpeed = 0;
        static Agent Read(const engine::DataReader& reader);
    };

    // Inactive, copyable templates.
    static engine::GameObject* Visitor(int look, const Agent& agent, engine::GameObject* parent);
    // A visitor standing still, with nothing to do: one waiting in the lobby.
    static engine::GameObject* Figure(int look, engine::GameObject* parent);
    // The look's shape, shared by all its visitors and figures.
    static engine::MeshPtr Look(int look);
    static engine::GameObject* CoinLabel(engine::GameObject* parent);
    static engine::GameObject* Splash(engine::GameObject* parent);
    // A burst of confetti that plays when made: slide reveals and new ornament pieces.
    static engine::GameObject* RevealEffect(engine::GameObject* parent);
    // The particle objects of a description in data/park/ParkEffects.json, under parent.
    static void AddEffect(const char* name, engine::GameObject* parent);
};
