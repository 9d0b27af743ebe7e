#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class MeshImage;
}
class Character;

// The rider of a skins screen as it rides in the race: the rider's mesh in the skin and tube shown on
// the Character beside it, drawn by the MeshImage beside them, so a working copy shown on that
// Character shows on the next frame. The object's local height and depth, which the screens set, are
// where the rider stands before the preview's eye.
class SkinPreview : public engine::Component {
  public:
    void Awake() override;
    void LateUpdate() override;

  private:
    Character* character_ = nullptr;
    engine::MeshImage* image_ = nullptr;
    bool built_ = false;
    std::string builtRider_, builtSkin_, builtTube_;
};
