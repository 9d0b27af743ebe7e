/*
 * Links each racer's game object to its movement and character, and declares the lookups, race
 * positions and skin changes that go with those racers. Code that knows just the RaceStandings
 * base can still ask for the player's position. Racers and skins are separate state: the entries
 * and the saved order belong to the racers, while the skin list and the last unlocked index belong
 * to the skins.
 */
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/SingletonBehaviour.h"
#include "race/actors/PlayerSkin.h"
#include "race/track/RaceStandings.h"

namespace engine {
class DataReader;
class GameObject;
}  // namespace engine
class Character;
class Movement;

// The registry of a race's racers and the keeper of the player's skins.
class CharacterController : public ControllerBehaviour<CharacterController>, public RaceStandings {
  public:
    using ControllerBehaviour<CharacterController>::Instance;

    // Eight names, so valid indexes run from 0 to 7.
    static constexpr const char* skinNames[] = {"Starter Joe", "Bald Diver", "Afro Guy", "Nerd",
                                                "Old Sailor",  "Shark",      "Blondie",  "Afro Girl"};

    std::vector<PlayerSkin> playerSkins;
    RacerMaterial ironTubeMaterial;
    engine::GameObject* char1 = nullptr;

    // Reads the skin list; two skins marked daily keep only the first mark.
    void LoadSkins(const engine::DataReader& reader);

    void OnEnable() override;

    int AddCharacter(engine::GameObject* object, Movement* movement, bool isRandomSkin, int forceSkinIndex);
    int GetRandomCharacterSkinIndex(int playerSkinIndex) const;
    int GetPlayerRacePosition() const override;
    int GetOpponentRacePosition(const Movement* movement) const;
    void SaveCharacterOrder();
    // Hands out the list itself, not a copy, so a later change to the saved order shows through
    // the reference. Copy it to keep an order.
    const std::vector<Movement*>& MovementsInSavedOrder() const { return movementsInSavedOrder_; }
    Character* GetCharacter(const engine::GameObject* object) const;
    Movement* GetMovement(const engine::GameObject* object) const;
    std::vector<Movement*> GetAllCharacterMovements() const;
    void RemoveNullCharacters();

    const std::vector<PlayerSkin>& PlayerSkins() const { return playerSkins; }
    const RacerMaterial& IronTubeMaterial() const { return ironTubeMaterial; }
    void ChangeCharacterSkin(Character* character, int skinIndex, bool isIronTube);
    void ChangeCharacterSkin(Character* character, const PlayerSkin& playerSkin, bool isIronTube);

    int GetRandomCharacterTubeIndex(int skinIndex) const;
    const RacerMaterial& GetCharacterTubeMaterial(int skinIndex, int tubeIndex) const;
    const std::string& GetLastUnlockedCharacterSkinIcon() const;
    int UnlockRandomSkin(bool equipInstantly);
    int UnlockDailySkin(bool equipInstantly);
    void EquipDailySkin();
    void EquipUnlockedSkin();
    bool IsIronTubeAvailable() const;
    int GetUnlockableSkinCount() const;
    int GetUnlockedSkinCount() const;
    bool AllUnlockableSkinsUnlocked() const;
    int lastUnlockedCharacterSkinIndex() const { return lastUnlockedCharacterSkinIndex_; }

    // A call to any of these three through the base class throws rather than passing unnoticed.
    void Initialize() override {
        throw NotImplementedError("CharacterController.Initialize is not supported");
    }
    void Enable() override { throw NotImplementedError("CharacterController.Enable is not supported"); }
    void Disable() override { throw NotImplementedError("CharacterController.Disable is not supported"); }

  private:
    // A Ref turns null when its object is destroyed, so a racer may leave the scene before its
    // entry is removed.
    struct Entry {
        engine::Ref<engine::GameObject> object;
        engine::Ref<Movement> movement;
        engine::Ref<Character> character;
    };
    // Into a buffer kept between calls: racers are ranked several times a frame.
    const std::vector<Movement*>& RankedBy(bool byDistance) const;
    int DailySkinIndex() const;

    std::vector<Entry> entries_;
    // Mutable because ranking is const yet refills this buffer. Use one ranking before asking for
    // the next.
    mutable std::vector<Movement*> ranked_;
    std::vector<Movement*> movementsInSavedOrder_;
    // Starts at 1, so the getter returns 1, not a "none" value, before any unlock.
    int lastUnlockedCharacterSkinIndex_ = 1;
};
