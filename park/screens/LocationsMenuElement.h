#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "park/sim/ButtonBindings.h"

namespace engine {
class MeshImage;
class GameObject;
class Image;
class Text;
}  // namespace engine
struct LocationData;

// One entry of the locations menu: locked until its player level, then its
// income per second and the way there.
class LocationsMenuElement : public engine::Component {
  public:
    engine::Button* button = nullptr;
    engine::GameObject* buttonlockedPanel = nullptr;
    engine::Text* levelTxt = nullptr;
    engine::Text* infoTxt = nullptr;
    engine::GameObject* infoParent = nullptr;
    engine::Image* locationIcon = nullptr;
    engine::Text* stateTxt = nullptr;
    engine::MeshImage* picture = nullptr;  // the location in miniature, greyed while locked
    engine::Color locationActive, locationInactive, locationUnknown;
    int number = 0;
    int32_t unlocksAtLevel = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void UpdateButtonStatus();
    void UpdateIconStatus();
    void UpdateInfoText();
    void ButtonPressed();

    // Coins a second: ticket × riders × multiplier over the whole seconds between batches, 0 where that
    // is not positive.
    static uint64_t IncomePerSecond(int32_t ticketIncome, int32_t riders, int32_t multiplier,
                                    float speedFactor);

  private:
    void Refresh();
    void OnLevelUp();
    bool Locked() const;
    // The player's record of this location, found by its number.
    const LocationData* Record() const;

    ButtonBindings buttons_;
    bool rowRead_ = false;
};
