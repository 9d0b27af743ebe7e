#pragma once

#include <string>

namespace engine {
class GameObject;
}
class Movement;

// A racer as the race places it on the slide: the root carries the movement,
// the visible tube is a child with the box that touches boosters. The player
// and opponent controllers add their own parts to it.
class RacerPrefab {
  public:
    static constexpr float tubeHeight = 2.6f;

    RacerPrefab() = delete;
    // Tag "Player" or "Opponent" (root and tube alike).
    static Movement* Create(const std::string& name, const std::string& tag,
                            engine::GameObject* parent = nullptr);
};
