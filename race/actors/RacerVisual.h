#pragma once

#include "engine/core/Component.h"
#include "engine/fx/Material.h"
#include "engine/fx/Mesh.h"

namespace engine {
class GameObject;
}
class Character;
class Movement;

// What a racer looks like: a swim ring with a rider seated in it, in the
// colours of the character's skin and tube. It follows the racer's movement
// and turns with the slide's floor.
class RacerVisual : public engine::Component {
  public:
    void Awake() override;
    void LateUpdate() override;

    // A gold crown over the rider's head, shown while its racer leads (hidden at first).
    static engine::GameObject* AddCrown(engine::GameObject* racer);
    // The arrow that tells the player which racer is theirs while not leading.
    static engine::GameObject* AddMarker(engine::GameObject* racer);

  private:
    engine::MaterialPtr Part(const char* name, engine::MeshPtr mesh, const engine::Vector3& at);
    void ApplyColours();

    Movement* movement_ = nullptr;
    Character* character_ = nullptr;
    engine::GameObject* model_ = nullptr;
    engine::MaterialPtr tube_, skin_, shorts_, chest_, headgear_;
    bool appliedSkin_ = false;
    std::string appliedSkinName_;
    std::string appliedTubeName_;
    std::string appliedRiderName_;
};
