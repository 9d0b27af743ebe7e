/*
 * Holds the race's skin catalogue and the register of racers, and links both to the saved unlocks.
 * LoadSkins must fill the catalogue before skins are applied or unlocked, since the other methods
 * address skins by their position in it. AddCharacter registers a racer and dresses it; the
 * ranking methods then read progress from each entry's Movement, with registration order settling
 * ties. The unlock methods write through SaveController and remember the last skin won, which the
 * icon lookup and EquipUnlockedSkin use afterwards.
 */
#include "race/actors/CharacterController.h"

#include <algorithm>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/DataReader.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/SaveController.h"
#include "race/actors/Character.h"
#include "race/actors/RiderMesh.h"
#include "race/track/Movement.h"

namespace {

RacerMaterial ReadMaterial(const engine::DataReader& reader) {
    RacerMaterial material;
    material.name = reader.String("name");
    material.color = reader.ColorValue("color");
    return material;
}

}  // namespace

// Replaces the whole catalogue from data. The order of the entries matters beyond this call,
// because a skin's index is also what the saved unlocks and the default skin refer to.
void CharacterController::LoadSkins(const engine::DataReader& reader) {
    playerSkins.clear();
    for (const auto& entry : reader.Array("skins")) {
        PlayerSkin skin;
        skin.Name = entry.String("name");
        skin.HeadgearTemplate = entry.String("headgear");
        if (!RiderMesh::KnowsHeadgear(skin.HeadgearTemplate))
            entry.Fail("headgear", "is none of the riders' headgear (see RiderMesh)");
        skin.SkinMaterial = ReadMaterial(entry.Object("skin"));
        skin.ShortsMaterial = ReadMaterial(entry.Object("shorts"));
        skin.ChestgearMaterial = ReadMaterial(entry.Object("chestgear"));
        skin.SkinIcon = entry.String("icon");
        skin.TubePrices.clear();
        // Materials and prices are appended together, so the same index means the same tube in
        // both lists.
        for (const auto& tube : entry.Array("tubes")) {
            skin.TubeMaterials.push_back(ReadMaterial(tube));
            skin.TubePrices.push_back(tube.Int("price", 0, 1000000000));
        }
        if (skin.TubeMaterials.empty()) entry.Fail("tubes", "needs at least one tube");
        skin.AlwaysUnlocked = entry.Bool("alwaysUnlocked");
        skin.IsDailySkin = entry.Bool("isDailySkin");
        playerSkins.push_back(skin);
    }
    if (playerSkins.size() < 2)
        reader.Fail("skins", "needs at least two skins (opponents draw one unlike the player's)");
    // Keeps the first skin marked as daily and clears the mark on later ones, so DailySkinIndex
    // has at most one answer.
    bool dailySeen = false;
    for (auto& skin : playerSkins) {
        if (!skin.IsDailySkin) continue;
        if (dailySeen) {
            engine::Log::Error("Only one skin can be marked as daily skin! Discarding one daily skin.");
            skin.IsDailySkin = false;
        }
        dailySeen = true;
    }
    ironTubeMaterial = ReadMaterial(reader.Object("ironTube"));
}

void CharacterController::OnEnable() {
    if (char1) char1->SetActive(true);
}

// Registers a racer and returns the skin index it was given, or -1 if the object is already
// registered. A random skin overrides forceSkinIndex and is drawn to differ from the saved default
// skin.
int CharacterController::AddCharacter(engine::GameObject* object, Movement* movement, bool isRandomSkin,
                                      int forceSkinIndex) {
    // GetMovement gives null for an entry whose movement is gone, so the entries are also searched
    // by object to catch that case.
    if (GetMovement(object) || std::any_of(entries_.begin(), entries_.end(),
                                           [&](const Entry& e) { return e.object.Get() == object; }))
        return -1;
    Character* character = object->GetComponent<Character>();
    entries_.push_back({object, movement, character});
    if (isRandomSkin) forceSkinIndex = GetRandomCharacterSkinIndex(SaveController::GetDefaultSkinIndex());
    // The inner max keeps the upper bound at 0 for an empty catalogue, since clamp needs a range
    // whose ends are in order.
    const int skinIndex =
        std::clamp(forceSkinIndex, 0, std::max(0, static_cast<int>(playerSkins.size()) - 1));
    ChangeCharacterSkin(character, skinIndex, false);
    return skinIndex;
}

int CharacterController::GetRandomCharacterSkinIndex(int playerSkinIndex) const {
    const int count = static_cast<int>(playerSkins.size());
    // With fewer than two skins no other skin exists; redrawing would never end.
    if (count < 2) return 0;
    // Starting at the excluded index makes the loop draw at least once, and it redraws until
    // another skin comes up.
    int index = playerSkinIndex;
    while (index == playerSkinIndex)
        index = engine::Random::Range(0, count);
    return index;
}

// Sorts the living movements, leader first, by distance or by node. The result is a reference to
// one buffer that the next call overwrites, so a caller that wants to keep the order has to copy
// it.
const std::vector<Movement*>& CharacterController::RankedBy(bool byDistance) const {
    std::vector<Movement*>& ranked = ranked_;
    ranked.clear();
    for (const Entry& e : entries_)
        if (e.movement) ranked.push_back(e.movement.Get());
    auto ahead = [byDistance](const Movement* a, const Movement* b) {
        return byDistance ? a->DistanceCovered() > b->DistanceCovered()
                          : a->CurrentNodeIndex() > b->CurrentNodeIndex();
    };
    // Stable: equal racers keep registration order, so the player (registered first) ranks higher.
    // An insertion sort is stable and needs no scratch buffer, and a field is a few dozen racers.
    for (size_t i = 1; i < ranked.size(); ++i) {
        // Each racer moves forward only past those it is strictly ahead of. Distances 10, 30, 30
        // for A, B, C end as B, C, A: C passes A but stops behind its equal B.
        Movement* racer = ranked[i];
        size_t j = i;
        for (; j > 0 && ahead(racer, ranked[j - 1]); --j)
            ranked[j] = ranked[j - 1];
        ranked[j] = racer;
    }
    return ranked;
}

int CharacterController::GetPlayerRacePosition() const {
    // Asked every frame: the place RankedBy(true) would give, counted instead of sorted. A racer
    // is ahead when it has covered more, or as much and registered earlier.
    int best = 0;
    // With the player registered first at 50 and the others at 70, 50 and 20, only the 70 counts
    // as ahead, giving place 2. Had the other 50 been registered before the player, the place
    // would be 3. If several entries are marked as player, the best place wins.
    for (size_t p = 0; p < entries_.size(); ++p) {
        const Character* character = entries_[p].character.Get();
        const Movement* player = entries_[p].movement.Get();
        if (!character || !character->isPlayer || !player) continue;
        const float covered = player->DistanceCovered();
        int ahead = 0;
        for (size_t i = 0; i < entries_.size(); ++i) {
            const Movement* other = i == p ? nullptr : entries_[i].movement.Get();
            if (other &&
                (other->DistanceCovered() > covered || (i < p && other->DistanceCovered() == covered)))
                ++ahead;
        }
        if (best == 0 || ahead + 1 < best) best = ahead + 1;
    }
    // Without a living player entry there is nothing to compare, and the answer is first place.
    return best == 0 ? 1 : best;
}

int CharacterController::GetOpponentRacePosition(const Movement* movement) const {
    // Every opponent asks for its own place: the place RankedBy(false) would give, counted. A racer
    // is ahead when it is on a later node, or on the same one and registered earlier.
    size_t p = 0;
    // The null test matters because an entry whose movement is gone also yields null, and a null
    // argument would otherwise match it.
    while (p < entries_.size() && (!movement || entries_[p].movement.Get() != movement))
        ++p;
    if (p == entries_.size()) return 1;
    const int node = movement->CurrentNodeIndex();
    int ahead = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const Movement* other = i == p ? nullptr : entries_[i].movement.Get();
        if (other && (other->CurrentNodeIndex() > node || (i < p && other->CurrentNodeIndex() == node)))
            ++ahead;
    }
    return ahead + 1;
}

void CharacterController::SaveCharacterOrder() {
    // Copies the ranking out of the shared buffer, so later calls to RankedBy leave the saved
    // order alone.
    movementsInSavedOrder_ = RankedBy(true);
}

Character* CharacterController::GetCharacter(const engine::GameObject* object) const {
    for (const Entry& e : entries_)
        if (e.object.Get() == object) return e.character.Get();
    return nullptr;
}

Movement* CharacterController::GetMovement(const engine::GameObject* object) const {
    for (const Entry& e : entries_)
        if (e.object.Get() == object) return e.movement.Get();
    return nullptr;
}

std::vector<Movement*> CharacterController::GetAllCharacterMovements() const {
    std::vector<Movement*> all;
    for (const Entry& e : entries_)
        if (e.movement) all.push_back(e.movement.Get());
    return all;
}

// Drops entries whose movement no longer exists. The remaining ones keep their relative order,
// which the ranking relies on to break ties.
void CharacterController::RemoveNullCharacters() {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.movement; }),
        entries_.end());
}

// Dresses the character in the skin at the given index, clamped into the catalogue. The iron tube
// is passed as an override, and null means the skin's own tube stays.
void CharacterController::ChangeCharacterSkin(Character* character, int skinIndex, bool isIronTube) {
    if (!character || playerSkins.empty()) return;
    const PlayerSkin& skin = playerSkins[std::clamp(skinIndex, 0, static_cast<int>(playerSkins.size()) - 1)];
    character->SetCharacterSkin(skin.Initialize(0, false, ironTubeMaterial),
                                isIronTube ? &ironTubeMaterial : nullptr);
}

void CharacterController::ChangeCharacterSkin(Character* character, const PlayerSkin& playerSkin,
                                              bool isIronTube) {
    if (character) character->SetCharacterSkin(playerSkin, isIronTube ? &ironTubeMaterial : nullptr);
}

// Draws one of the skin's tubes. An index past the end falls back to the last skin, but the
// catalogue must not be empty and the index must not be negative.
int CharacterController::GetRandomCharacterTubeIndex(int skinIndex) const {
    const PlayerSkin& skin = playerSkins[std::min(skinIndex, static_cast<int>(playerSkins.size()) - 1)];
    return engine::Random::Range(0, static_cast<int>(skin.TubeMaterials.size()));
}

const RacerMaterial& CharacterController::GetCharacterTubeMaterial(int skinIndex, int tubeIndex) const {
    // Both lookups use at, so a wrong index throws instead of reading outside the lists.
    return playerSkins.at(skinIndex).TubeMaterials.at(tubeIndex);
}

const std::string& CharacterController::GetLastUnlockedCharacterSkinIcon() const {
    return playerSkins[std::min(lastUnlockedCharacterSkinIndex_, static_cast<int>(playerSkins.size()) - 1)]
        .SkinIcon;
}

// Unlocks one skin that is still locked, with its first tube, and returns its index, or -1 when
// none is left. Skins that are always unlocked and the daily skin are never drawn.
int CharacterController::UnlockRandomSkin(bool equipInstantly) {
    const int count = static_cast<int>(playerSkins.size());
    std::vector<int> candidates;
    for (int i = 0; i < count; ++i) {
        if (SaveController::IsSkinTubeUnlocked(i, 0) || playerSkins[i].AlwaysUnlocked ||
            playerSkins[i].IsDailySkin)
            continue;
        // Each index is entered count - i times. With four locked skins the list holds 0 four
        // times, 1 three times, 2 twice and 3 once, so skin 0 has 4 chances in 10.
        candidates.insert(candidates.end(), count - i, i);  // earlier skins are likelier
    }
    if (candidates.empty()) return -1;
    const int skin = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
    // Remembered so that GetLastUnlockedCharacterSkinIcon and EquipUnlockedSkin can refer to this
    // skin later.
    lastUnlockedCharacterSkinIndex_ = skin;
    SaveController::SaveUnlockedSkin(skin, 0);
    if (equipInstantly) SaveController::SaveDefaultSkin(skin, 0);
    return skin;
}

int CharacterController::DailySkinIndex() const {
    for (size_t i = 0; i < playerSkins.size(); ++i)
        if (playerSkins[i].IsDailySkin) return static_cast<int>(i);
    return -1;
}

// Unlocks the daily skin and marks it as used. EquipDailySkin checks that mark, so it refuses to
// equip the skin until this has run.
int CharacterController::UnlockDailySkin(bool equipInstantly) {
    const int index = DailySkinIndex();
    if (index < 0) {
        engine::Log::Error("No Daily Skin found when trying to unlock one!");
        return -1;
    }
    lastUnlockedCharacterSkinIndex_ = index;
    SaveController::SaveUnlockedSkin(index, 0);
    if (equipInstantly) SaveController::SaveDefaultSkin(index, 0);
    SaveController::SetDailySkinUsed();
    return index;
}

void CharacterController::EquipDailySkin() {
    const int index = DailySkinIndex();
    if (index < 0) return;
    if (SaveController::IsDailySkinUsed())
        SaveController::SaveDefaultSkin(index, 0);
    else
        engine::Log::Error("Cannot equip Daily Skin because it is not unlocked!");
}

// Makes the last unlocked skin the saved choice and puts it on every registered player character
// at once, so the change shows without registering the racer again.
void CharacterController::EquipUnlockedSkin() {
    engine::PlayerPrefs::SetInt(SaveController::SelectedSkinIndexKey, lastUnlockedCharacterSkinIndex_);
    SaveController::SaveDefaultSkin(lastUnlockedCharacterSkinIndex_, 0);
    for (const Entry& e : entries_)
        if (e.character && e.character->isPlayer)
            ChangeCharacterSkin(
                e.character.Get(),
                playerSkins.at(lastUnlockedCharacterSkinIndex_).Initialize(0, false, ironTubeMaterial),
                false);
}

// Available once per calendar day, not once per 24 hours: a use at 23:50 on the 5th allows another
// at 00:10 on the 6th. Requiring now to be later than the last use means that a clock set back to
// an earlier day does not count as a new day.
bool CharacterController::IsIronTubeAvailable() const {
    const engine::DateTime last = SaveController::GetLastIronTubeUseTime();
    const engine::DateTime now = engine::DateTime::Now();
    // The whole calendar date counts: the 5th of next month is another day than the 5th of this one.
    return now > last && now.Date() != last.Date();
}

int CharacterController::GetUnlockableSkinCount() const {
    return static_cast<int>(std::count_if(playerSkins.begin(), playerSkins.end(), [](const PlayerSkin& s) {
        return !s.IsDailySkin && !s.AlwaysUnlocked;
    }));
}

// Counts stored unlock keys without looking at the skins' flags, so a daily skin that has a key is
// included here, while GetUnlockableSkinCount leaves it out.
int CharacterController::GetUnlockedSkinCount() const {
    int count = 0;
    for (size_t i = 0; i < playerSkins.size(); ++i)
        if (engine::PlayerPrefs::HasKey(SaveController::SkinUnlockedKey(static_cast<int>(i)))) ++count;
    return count;
}

// Stops at the first ordinary skin without a stored unlock key. Daily and always unlocked skins
// are passed over, so a catalogue made up only of those gives true.
bool CharacterController::AllUnlockableSkinsUnlocked() const {
    for (size_t i = 0; i < playerSkins.size(); ++i) {
        const PlayerSkin& s = playerSkins[i];
        if (!s.IsDailySkin && !s.AlwaysUnlocked &&
            !engine::PlayerPrefs::HasKey(SaveController::SkinUnlockedKey(static_cast<int>(i))))
            return false;
    }
    return true;
}
