#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace Features::ScreenTap {

// A small ring wherever the screen is tapped, drawn from a pool of copies.
class ScreenTap : public engine::Component {
  public:
    static constexpr int kPoolSize = 10;
    static constexpr float kShowSeconds = 0.4f;

    engine::GameObject* tapObj = nullptr;  // template
    engine::GameObject* canvasTransform = nullptr;
    engine::Canvas* canvas = nullptr;
    std::vector<engine::GameObject*> objects;

    void Start() override;
    void Update() override;

    void Initialize(int count, engine::GameObject* sample);
    engine::GameObject* AddObject(engine::GameObject* sample);
    engine::GameObject* GetObject();
    int VisibleCount() const;
};

}  // namespace Features::ScreenTap
