/*
 * Makes a working copy of a racer's look with one tube fixed in it, and answers which tube to
 * paint. Initialize sets the chosen tube and its flag; the getters return that tube, else one from
 * the list, else a white fallback.
 */
#include "race/actors/PlayerSkin.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace {
const RacerMaterial kNoTube{"none", engine::Color::white};
}

const RacerMaterial& PlayerSkin::SelectedTubeMaterial() const {
    if (hasSelectedTube_) return selectedTubeMaterial_;
    return TubeMaterials.empty() ? kNoTube : TubeMaterials.front();
}

const RacerMaterial& PlayerSkin::RandomTubeMaterial() const {
    if (hasSelectedTube_) return selectedTubeMaterial_;
    if (TubeMaterials.empty()) return kNoTube;
    return TubeMaterials[engine::Random::Range(0, static_cast<int>(TubeMaterials.size()))];
}

// Prices and the unlocked and daily flags are not carried over, so the copy has their defaults.
// With ironTube set, tubeIndex is ignored.
PlayerSkin PlayerSkin::Initialize(int tubeIndex, bool ironTube, const RacerMaterial& ironTubeMaterial) const {
    PlayerSkin copy;
    copy.Name = Name;
    copy.HeadgearTemplate = HeadgearTemplate;
    copy.SkinMaterial = SkinMaterial;
    copy.ShortsMaterial = ShortsMaterial;
    copy.ChestgearMaterial = ChestgearMaterial;
    copy.SkinIcon = SkinIcon;
    copy.TubeMaterials = TubeMaterials;
    if (ironTube) {
        copy.selectedTubeMaterial_ = ironTubeMaterial;
    } else if (!TubeMaterials.empty()) {
        // A saved tube index from an older list must not read past this one.
        copy.selectedTubeMaterial_ =
            TubeMaterials[std::clamp(tubeIndex, 0, static_cast<int>(TubeMaterials.size()) - 1)];
    } else {
        // Leaves the flag false, so both getters return kNoTube.
        return copy;
    }
    copy.hasSelectedTube_ = true;
    return copy;
}
