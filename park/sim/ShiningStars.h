/*
 * Declares the star spawner, with its timing, template and spread; the shining flag is changed
 * through the start and stop calls.
 */
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// Stars that twinkle at random places over a round-booster offer.
class ShiningStars : public engine::Component {
  public:
    static constexpr float kFirstStar = 1.0f;
    static constexpr float kStarEvery = 0.5f;
    static constexpr float kStarLife = 0.5f;

    engine::GameObject* star = nullptr;  // template
    engine::GameObject* parent = nullptr;
    // Half the width of the spread: 100 gives offsets from -100 to 100.
    float rangeX = 100.0f;
    float rangeY = 100.0f;

    void StartShining();
    void StopShining();
    void SpawnStar();
    bool IsShining() const { return shining_; }

  private:
    bool shining_ = false;
};
