/*
 * Shows one ornament's card: its art, level pips, description and next price, and whether it can
 * be bought. SetOrnament must come first, because it stores the ornament and settings that the
 * other methods read; until then they do nothing or report level 0. UpdateButtonState then derives
 * the whole look from the saved level, the balance and the player's level, and can be called again
 * after any of these change. A press hands the purchase to UpgradeButtons.
 */
#include "park/screens/OrnamentMenuElement.h"

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "park/screens/UpgradeButtons.h"
#include "park/sim/GameManager.h"
#include "park/sim/ParkLayout.h"
#include "park/sim/ParkMeshes.h"

namespace {
constexpr float kPipSize = 22.0f;
constexpr float kPipGap = 6.0f;

// Two lines rather than one too small to read: broken at the space nearest the middle.
std::string InTwoLines(const std::string& text) {
    // "A taller fountain with lamps" has 28 characters and its middle at 14; of the spaces at 1,
    // 8, 17 and 22 the one at 17 is nearest, so the second line is "with lamps". On a tie the
    // earlier space wins, and text without a space stays whole.
    constexpr size_t kOneLine = 24;
    if (text.size() <= kOneLine) return text;
    size_t best = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == ' ' && (best == std::string::npos ||
                               std::abs(static_cast<long>(i) - static_cast<long>(text.size() / 2)) <
                                   std::abs(static_cast<long>(best) - static_cast<long>(text.size() / 2))))
            best = i;
    if (best == std::string::npos) return text;
    return text.substr(0, best) + "\n" + text.substr(best + 1);
}
}  // namespace

void OrnamentMenuElement::OnEnable() {
    buttons_.Bind(button, [this] { ButtonPressed(); });
}

void OrnamentMenuElement::OnDisable() {
    buttons_.Clear();
}

int32_t OrnamentMenuElement::CurrentLevel() const {
    GameManager* manager = GameManager::Instance();
    if (!manager || !ornament) return 0;
    const auto& levels = manager->CurrentLocation().ornamentLevels;
    const auto it = levels.find(ornament->ornamentName);
    // An ornament with no entry in the map counts as level 0.
    return it == levels.end() ? 0 : it->second;
}

void OrnamentMenuElement::SetOrnament(const Ornament& o, const LocationSettings& ls) {
    // Only addresses are kept, so both objects must outlive this element's use of them.
    ornament = &o;
    locationSettings = &ls;
    if (nameTXT) nameTXT->text = o.ornamentDisplayName;
    if (activeIMG) activeIMG->sprite = o.activeSprite;
    if (inActiveIMG) inActiveIMG->sprite = o.inActiveSprite;
    if (preview)
        preview->mesh = ParkMeshes::OrnamentIcon(ParkLayout::ForLocation(ls.locationNumber), o.ornamentName);
    // The first row is level 0, the state before any upgrade, so four rows give three pips.
    const int count = std::max(0, static_cast<int>(o.levels.size()) - 1);
    // Starts after the pips already made, so setting the ornament again does not stack duplicates.
    for (int k = static_cast<int>(pips.size()); k < count && levelParent; ++k) {
        // Pip centres run from the left edge at 11, 39, 67 and so on, 28 apart.
        const engine::UiLayout place = engine::UiLayout::At(
            {0.0f, 0.5f}, {kPipSize * 0.5f + k * (kPipSize + kPipGap), 0.0f}, {kPipSize, kPipSize});
        pips.push_back(engine::UiBuilder::CreateImage("Pip" + std::to_string(k), levelParent, place, pipOff));
    }
    UpdateButtonState();
}

void OrnamentMenuElement::UpdateButtonState() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !ornament || !locationSettings) return;
    const int32_t n = static_cast<int32_t>(ornament->levels.size());
    const int32_t level = CurrentLevel();
    for (size_t k = 0; k < pips.size(); ++k)
        pips[k]->color = static_cast<int32_t>(k) < level ? pipOn : pipOff;
    // Undoes what LevelLocked hid or showed on an earlier call, before the state is worked out
    // anew.
    if (lockedOverlay) lockedOverlay->SetActive(false);
    if (priceTxt) priceTxt->gameObject()->SetActive(true);
    const OrnamentLevelParameters* row = LocationSettings::OrnamentRow(*ornament, level);
    if (descriptionTXT) descriptionTXT->text = InTwoLines(row ? row->description : "");
    // The price of the next level sits on the current level's row: 150 at multiplier 2 costs 300.
    // A negative multiplier is raised to 0 before the cast, which would otherwise turn it into a
    // huge unsigned number.
    const uint64_t price =
        (row ? row->nextLevelPrice : 0) * static_cast<uint64_t>(std::max(0, locationSettings->multiplier));
    if (adImage) adImage->SetActive(manager->softCurrency() < price && level < n - 1);
    // With four rows, levels 0 to 2 can still be upgraded and level 3 is the maximum.
    if (level < n - 1) {
        if (priceTxt) priceTxt->text = UpgradeButtons::PriceText(price);
        const OrnamentLevelParameters* next = LocationSettings::OrnamentRow(*ornament, level + 1);
        const int32_t unlocks = next ? next->unlocksAtLevel : 0;
        if (GameManager::CurrentPlayLv() < unlocks) {
            // Called after the price and ad image are set, because it hides both again; returning
            // here keeps ShowUnlocked(true) from undoing the locked look.
            LevelLocked(unlocks);
            return;
        }
        ButtonBindings::SetUsable(button, true);
    } else {
        ButtonBindings::SetUsable(button, false);
        if (priceTxt) priceTxt->text = "MAX";
    }
    ShowUnlocked(true);
}

void OrnamentMenuElement::ShowUnlocked(bool unlocked) {
    if (activeImage) activeImage->SetActive(unlocked);
    if (preview) preview->color = unlocked ? engine::Color::white : engine::Color(0.45f, 0.5f, 0.6f, 1.0f);
}

void OrnamentMenuElement::LevelLocked(int32_t level) {
    ShowUnlocked(false);
    if (lockedOverlay) lockedOverlay->SetActive(true);
    // The lock covers the price: a level the player cannot reach has none to show.
    if (priceTxt) priceTxt->gameObject()->SetActive(false);
    if (lockedTxt) lockedTxt->text = "Level " + std::to_string(level);
    ButtonBindings::SetUsable(button, false);
    if (adImage) adImage->SetActive(false);
}

void OrnamentMenuElement::ButtonPressed() {
    if (ornament) UpgradeButtons::Buy(ParkUpgrade::Ornament, adImage, ornament->ornamentName);
}
