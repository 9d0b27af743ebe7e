#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

enum class EndAreaLocation { Left = 0, Center = 1, Right = 2 };

// The parking places of the finish pool, in three lanes. Places handed out
// come back only with the next Reset, at every track initialisation.
class SlideEndArea : public engine::Component {
  public:
    // Editor values: the places of each lane; the last of a lane is handed out first.
    std::vector<engine::Ref<engine::GameObject>> centerNodeTransforms;
    std::vector<engine::Ref<engine::GameObject>> leftNodeTransforms;
    std::vector<engine::Ref<engine::GameObject>> rightNodeTransforms;

    void Reset();
    // The zero vector when every lane is full.
    engine::Vector3 GetNextFreePosition(EndAreaLocation location);
    int FreeCount(EndAreaLocation location) const;

  private:
    std::vector<engine::Vector3>& StackOf(EndAreaLocation location);
    const std::vector<engine::Vector3>& StackOf(EndAreaLocation location) const;
    engine::Vector3 PopFrom(EndAreaLocation first, EndAreaLocation second, EndAreaLocation third);

    std::vector<engine::Vector3> centerNodeStack;
    std::vector<engine::Vector3> leftNodeStack;
    std::vector<engine::Vector3> rightNodeStack;
};
