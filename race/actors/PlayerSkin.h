#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"

// A named tint: what the renderer paints a part of a racer with.
struct RacerMaterial {
    std::string name;
    engine::Color color = engine::Color::white;
};

// One selectable look of the player's racer, with the tubes that go with it.
class PlayerSkin {
  public:
    std::string Name;
    std::string HeadgearTemplate;
    RacerMaterial SkinMaterial;
    RacerMaterial ShortsMaterial;
    RacerMaterial ChestgearMaterial;
    std::string SkinIcon;
    std::vector<RacerMaterial> TubeMaterials;
    std::vector<int> TubePrices{5, 20, 50};
    bool AlwaysUnlocked = false;
    bool IsDailySkin = false;

    const RacerMaterial& SelectedTubeMaterial() const;
    // The chosen tube, or a random one when none is chosen.
    const RacerMaterial& RandomTubeMaterial() const;
    // A working copy with the given tube (or the iron tube) chosen.
    PlayerSkin Initialize(int tubeIndex, bool ironTube, const RacerMaterial& ironTubeMaterial) const;

  private:
    bool hasSelectedTube_ = false;
    RacerMaterial selectedTubeMaterial_;
};
