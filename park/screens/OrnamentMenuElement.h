#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "park/sim/ButtonBindings.h"

namespace engine {
class GameObject;
class Image;
class MeshImage;
class Text;
}  // namespace engine
struct Ornament;
struct LocationSettings;

// One ornament of the ornaments menu: its name, the next level's
// description and price, a row of level pips, and the lock of a level the
// player has not reached.
class OrnamentMenuElement : public engine::Component {
  public:
    engine::Button* button = nullptr;
    engine::Text* priceTxt = nullptr;
    engine::GameObject* lockedOverlay = nullptr;
    engine::Text* lockedTxt = nullptr;
    engine::GameObject* activeImage = nullptr;
    engine::Image* activeIMG = nullptr;
    engine::Image* inActiveIMG = nullptr;
    engine::MeshImage* preview = nullptr;  // the ornament's own shape, greyed while locked
    engine::GameObject* adImage = nullptr;
    engine::Text* nameTXT = nullptr;
    engine::Text* descriptionTXT = nullptr;
    engine::GameObject* levelParent = nullptr;
    engine::Color pipOn = engine::Color::white;
    engine::Color pipOff = engine::Color::gray;
    std::vector<engine::Image*> pips;
    const Ornament* ornament = nullptr;
    const LocationSettings* locationSettings = nullptr;

    void OnEnable() override;
    void OnDisable() override;

    void SetOrnament(const Ornament& o, const LocationSettings& ls);
    void UpdateButtonState();
    void LevelLocked(int32_t level);
    void ButtonPressed();

  private:
    int32_t CurrentLevel() const;
    void ShowUnlocked(bool unlocked);

    ButtonBindings buttons_;
};
