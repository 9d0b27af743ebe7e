/*
 * Drives one ornament's menu entry and turns a press into a purchase. SetOrnament has to run
 * first: it keeps pointers to the ornament and its settings, so both must outlive the entry, and
 * until then a refresh returns early. Each refresh reads level and coins from GameManager and
 * settles on one of three looks: purchasable, level-locked or maxed. A press goes to
 * UpgradeButtons::Buy, which takes the ad badge's active state as the choice between coins and
 * video.
 */
#include "park/screens/OrnamentMenuElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "park/screens/UpgradeButtons.h"
#include "park/sim/GameManager.h"
#include "park/sim/NiceCurrencyFormat.h"

namespace {
constexpr float kPipSize = 34.0f;
constexpr float kPipGap = 12.0f;
}  // namespace

void OrnamentMenuElement::OnEnable() {
    buttons_.Bind(button, [this] { ButtonPressed(); });
}

void OrnamentMenuElement::OnDisable() {
    buttons_.Clear();
}

// An ornament with no record in the current location counts as level 0, so none of its pips is
// lit.
int32_t OrnamentMenuElement::CurrentLevel() const {
    GameManager* manager = GameManager::Instance();
    if (!manager || !ornament) return 0;
    const auto& levels = manager->CurrentLocation().ornamentLevels;
    const auto it = levels.find(ornament->ornamentName);
    return it == levels.end() ? 0 : it->second;
}

void OrnamentMenuElement::SetOrnament(const Ornament& o, const LocationSettings& ls) {
    ornament = &o;
    locationSettings = &ls;
    if (nameTXT) nameTXT->text = o.ornamentDisplayName;
    if (activeIMG) activeIMG->sprite = o.activeSprite;
    if (inActiveIMG) inActiveIMG->sprite = o.inActiveSprite;
    // Row 0 is the level before any upgrade and gets no pip, so four rows give three pips. The
    // clamp turns the -1 of an empty table into 0.
    const int count = std::max(0, static_cast<int>(o.levels.size()) - 1);
    // Starting at the pips already made lets a repeated call add just the missing ones.
    for (int k = static_cast<int>(pips.size()); k < count && levelParent; ++k) {
        // The horizontal offsets advance by size plus gap, 46 units: 17, 63, 109.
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
    if (lockedOverlay) lockedOverlay->SetActive(false);
    const OrnamentLevelParameters* row = LocationSettings::OrnamentRow(*ornament, level);
    if (descriptionTXT) descriptionTXT->text = row ? row->description : "";
    // The price comes from the current level's row, while the lock further down comes from the
    // next row. A negative multiplier is clamped before the cast, since as an unsigned number it
    // would become a huge price. A row price of 200 with multiplier 3 gives 600.
    const uint64_t price =
        (row ? row->nextLevelPrice : 0) * static_cast<uint64_t>(std::max(0, locationSettings->multiplier));
    if (adImage) adImage->SetActive(manager->softCurrency() < price && level < n - 1);
    // With four rows, levels 0 to 2 still have a next step and level 3 shows "MAX".
    if (level < n - 1) {
        if (priceTxt) priceTxt->text = NiceCurrencyFormat::GetValue(price);
        const OrnamentLevelParameters* next = LocationSettings::OrnamentRow(*ornament, level + 1);
        const int32_t unlocks = next ? next->unlocksAtLevel : 0;
        if (GameManager::CurrentPlayLv() < unlocks) {
            // Returning here keeps the look LevelLocked has set; falling through would switch
            // activeImage back on.
            LevelLocked(unlocks);
            return;
        }
        ButtonBindings::SetUsable(button, true);
    } else {
        ButtonBindings::SetUsable(button, false);
        if (priceTxt) priceTxt->text = "MAX";
    }
    if (activeImage) activeImage->SetActive(true);
}

// Runs after the badge was chosen by price, so it has to switch adImage off again.
void OrnamentMenuElement::LevelLocked(int32_t level) {
    if (activeImage) activeImage->SetActive(false);
    if (lockedOverlay) lockedOverlay->SetActive(true);
    if (lockedTxt) lockedTxt->text = "Level " + std::to_string(level);
    ButtonBindings::SetUsable(button, false);
    if (adImage) adImage->SetActive(false);
}

void OrnamentMenuElement::ButtonPressed() {
    if (ornament) UpgradeButtons::Buy(ParkUpgrade::Ornament, adImage, ornament->ornamentName);
}
