/*
 * Shows the ornament pieces that the player's progress has unlocked. The first OrnamentUpgraded
 * call activates them at once; later calls, triggered by upgrade events, only collect the still
 * hidden ones in unlockedObjects. Closing the ornament menu starts Reveal, which activates the
 * collected pieces, shows temporary effects on them and then empties the list.
 */
#include "park/sim/OrnamentsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "park/sim/EventManager.h"
#include "park/sim/GameManager.h"

void OrnamentsManager::Start() {
    OrnamentUpgraded();
}

void OrnamentsManager::OnEnable() {
    EventManager::StartListening(EventKind::UPGRADE_ORNAMENT, this, &OrnamentsManager::OrnamentUpgraded);
    EventManager::StartListening(EventKind::CLOSE_ORNAMENT_MENU, this, &OrnamentsManager::OrnamentMenuClosed);
}

// Each registration in OnEnable has its counterpart here with the same event, object and method,
// so a new event needs a line in both.
void OrnamentsManager::OnDisable() {
    EventManager::StopListening(EventKind::UPGRADE_ORNAMENT, this, &OrnamentsManager::OrnamentUpgraded);
    EventManager::StopListening(EventKind::CLOSE_ORNAMENT_MENU, this, &OrnamentsManager::OrnamentMenuClosed);
}

// The pointers lead to this component's own vectors, so edits through them take effect here, and
// they must not outlive the component. The keys have to match the ones the methods below hand to
// Pass.
std::vector<std::pair<std::string, std::vector<engine::GameObject*>*>> OrnamentsManager::Lists() {
    return {{"IceCream", &iceCream},     {"Palm", &palmsAndPlants}, {"Bar", &bar},
            {"Buoys", &buoys},           {"Chairs", &chairs},       {"Stones", &stones},
            {"Lighthouse", &lighthouse}, {"Aquaguns", &aquaGun},    {"Lifeguards", &lifeGuard}};
}

void OrnamentsManager::OrnamentUpgraded() {
    IceCreamCarUpgraded();
    PalmsUpgraded();
    BarUpgraded();
    BuoyUpgraded();
    ChairsUpgraded();
    StonesUpgraded();
    LighthouseUpgraded();
    AquaGunUpgraded();
    LifeGuardUpgraded();
    // Cleared only after the last list, so the whole first pass takes the immediate path in Pass.
    start = false;
}

void OrnamentsManager::IceCreamCarUpgraded() {
    Pass("IceCream", iceCream);
}
void OrnamentsManager::PalmsUpgraded() {
    Pass("Palm", palmsAndPlants);
}
void OrnamentsManager::BarUpgraded() {
    Pass("Bar", bar);
}
void OrnamentsManager::BuoyUpgraded() {
    Pass("Buoys", buoys);
}
void OrnamentsManager::ChairsUpgraded() {
    Pass("Chairs", chairs);
}
void OrnamentsManager::StonesUpgraded() {
    Pass("Stones", stones);
}
void OrnamentsManager::LighthouseUpgraded() {
    Pass("Lighthouse", lighthouse);
}
void OrnamentsManager::AquaGunUpgraded() {
    Pass("Aquaguns", aquaGun);
}
void OrnamentsManager::LifeGuardUpgraded() {
    Pass("Lifeguards", lifeGuard);
}

void OrnamentsManager::Pass(const std::string& key, std::vector<engine::GameObject*>& pieces) {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    const PlayerData& progress = manager->progress();
    // A negative location turns into a huge size_t and fails the bounds check below.
    const auto location = static_cast<size_t>(progress.currentLocation);
    if (location >= progress.locationProgressList.size()) return;
    const auto& levels = progress.locationProgressList[location].ornamentLevels;
    const auto found = levels.find(key);
    if (found == levels.end()) return;
    // A negative level would wrap to a huge count, so it is taken as 0. A level of 5 with three
    // pieces reaches just those three.
    const size_t level = found->second < 0 ? 0 : static_cast<size_t>(found->second);
    for (size_t i = 0; i < level && i < pieces.size(); ++i) {
        engine::GameObject* piece = pieces[i];
        if (!piece) continue;
        if (start)
            piece->SetActive(true);
        else if (!piece->activeSelf())
            unlockedObjects.push_back(piece);
    }
}

void OrnamentsManager::OrnamentMenuClosed() {
    StartRoutine(Reveal());
}

engine::Routine OrnamentsManager::Reveal() {
    std::vector<engine::GameObject*> effects;
    // Walking a copy keeps the loop valid even if activating a piece leads to a change in
    // unlockedObjects.
    const std::vector<engine::GameObject*> reveal = unlockedObjects;
    for (engine::GameObject* piece : reveal) {
        piece->SetActive(true);
        if (!effect) continue;
        auto place = [&](const engine::Vector3& at) {
            if (engine::GameObject* copy = engine::Instantiate(effect, gameObject())) {
                copy->transform().SetPosition(at);
                effects.push_back(copy);
            }
        };
        // One effect goes on the piece and one on each child, so a piece with three children gets
        // four.
        place(piece->transform().position());
        for (engine::Transform* child : piece->transform().Children())
            place(child->position());
    }
    // The effects list lives in the routine's frame, so the copies are still known after the wait
    // and can be destroyed.
    co_await engine::Seconds{kEffectSeconds};
    for (engine::GameObject* copy : effects)
        engine::Destroy(copy);
    unlockedObjects.clear();
}
