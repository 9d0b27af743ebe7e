#pragma once

namespace engine {
class DataReader;
class GameObject;
}  // namespace engine

// The park's pooled objects: visitors (in a few looks), coin labels and splashes.
class CustomerPrefab {
  public:
    static constexpr int kLooks = 6;

    // Inactive, copyable templates.
    static engine::GameObject* Visitor(int look, engine::GameObject* parent);
    static engine::GameObject* CoinLabel(engine::GameObject* parent);
    static engine::GameObject* Splash(engine::GameObject* parent);
    // A burst of confetti that plays when made: slide reveals and new ornament pieces.
    static engine::GameObject* RevealEffect(engine::GameObject* parent);
    // The particle objects of a description in data/park/ParkEffects.json, under parent.
    static void AddEffect(const char* name, engine::GameObject* parent);
};
