#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "race/actors/PlayerSkin.h"
#include "race/actors/RiderLook.h"

// The look of one racer. It keeps the applied skin and tube for whoever draws it.
class Character : public engine::Component {
  public:
    bool isPlayer = false;
    static constexpr int characterSkinIndex = 0;
    static constexpr int characterShortsIndex = 1;

    void SetCharacterSkin(int skinIndex, const RacerMaterial& overrideTubeMaterial);
    void SetCharacterSkin(const PlayerSkin& playerSkin, const RacerMaterial* overrideTubeMaterial);
    void SetCharacterScale(float scale) { scale_ = scale; }
    void SetOverlayMaterialColor(float alpha) { overlayAlpha_ = alpha; }
    // Opponents have none: their skin alone is their look.
    void SetRider(const std::optional<RiderLook>& rider) { rider_ = rider; }

    int SkinIndex() const { return skinIndex_; }
    const PlayerSkin& Skin() const { return skin_; }
    const RacerMaterial& Tube() const { return tube_; }
    float Scale() const { return scale_; }
    float OverlayAlpha() const { return overlayAlpha_; }
    const std::optional<RiderLook>& Rider() const { return rider_; }
    // The colours drawn, the rider's over the skin's where there is one.
    engine::Color HeadColor() const { return rider_ ? rider_->head : skin_.SkinMaterial.color; }
    engine::Color TorsoColor() const { return rider_ ? rider_->body : skin_.ChestgearMaterial.color; }

  private:
    int skinIndex_ = 0;
    PlayerSkin skin_;
    RacerMaterial tube_;
    float scale_ = 1.0f;
    float overlayAlpha_ = 0.0f;
    std::optional<RiderLook> rider_;
};
