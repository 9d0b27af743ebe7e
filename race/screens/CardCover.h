#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Graphic;
}  // namespace engine

// A card laid over another one: while it is shown the card beneath draws nothing, so none of its
// labels shows through the cover while the cover fades in or out.
class CardCover : public engine::Component {
  public:
    engine::Ref<engine::GameObject> covered;

    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<engine::Ref<engine::Graphic>> hidden_;
};
