#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

// The decorations of one location: an ornament at level n shows its first n
// pieces. Pieces bought while the ornaments menu is open appear, each with an
// effect, when the menu closes.
class OrnamentsManager : public engine::Component {
  public:
    static constexpr float kEffectSeconds = 2.0f;

    std::vector<engine::GameObject*> iceCream;
    std::vector<engine::GameObject*> palmsAndPlants;
    std::vector<engine::GameObject*> bar;
    std::vector<engine::GameObject*> buoys;
    std::vector<engine::GameObject*> chairs;
    std::vector<engine::GameObject*> stones;
    std::vector<engine::GameObject*> lighthouse;
    std::vector<engine::GameObject*> aquaGun;
    std::vector<engine::GameObject*> lifeGuard;
    const engine::GameObject* effect = nullptr;
    std::vector<engine::GameObject*> unlockedObjects;
    bool start = true;
    // The location these ornaments belong to.
    int locationNumber = 0;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OrnamentUpgraded();
    void OrnamentMenuClosed();
    // The lists in pass order, with their ornament keys.
    std::vector<std::pair<std::string, std::vector<engine::GameObject*>*>> Lists();

  private:
    void IceCreamCarUpgraded();
    void PalmsUpgraded();
    void BarUpgraded();
    void BuoyUpgraded();
    void ChairsUpgraded();
    void StonesUpgraded();
    void LighthouseUpgraded();
    void AquaGunUpgraded();
    void LifeGuardUpgraded();
    void Pass(const std::string& key, std::vector<engine::GameObject*>& pieces);
    engine::Routine Reveal();
};
