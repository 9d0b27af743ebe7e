/*
 * Declares the skins popup and the slot record it fills for each tube on offer. The public
 * pointers are widgets and scene objects set from outside; the code tests them before use, so a
 * partly wired screen still works. The public methods are the button actions, and the private
 * state holds the carousel position, a tube choice per skin and what the unlock animation needs to
 * give the buttons back. That state is prepared in OnEnable and lasts for one opening.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/ViewBehaviour.h"
#include "race/actors/PlayerSkin.h"

namespace engine {
class Button;
class GameObject;
class Image;
class MeshImage;
class RectTransform;
class Text;
}  // namespace engine
class Character;
class PulsingButtonAnimator;
class UIParticleSystem;

// One of the three tube slots of the skins screen.
struct TubeTextureContainer {
    engine::MeshImage* TubeMaterial = nullptr;  // shows the tube
    engine::Color shownColour;                  // the tube's colour it shows

    engine::RectTransform* RectTransform = nullptr;
    // Visible while the tube is not owned.
    engine::GameObject* LockedContainer = nullptr;
    engine::Button* Button = nullptr;
    engine::Text* PriceText = nullptr;
};

// The skins popup: a carousel over the skins and, after the last one, the
// iron tube. Tubes and a random skin are bought with trophies; the iron tube
// is taken once a day from its own entry.
class SkinsView : public ViewBehaviour {
  public:
    // Price of one random skin, in trophies.
    static constexpr int skinCost = 100;
    // Seconds each skin stays on the preview while one is drawn, slowing towards the end and
    // adding up to 3.0. The length also sets how many skins are shown, the last being the one won.
    static constexpr std::array<float, 10> unlockAnimationIntervals{0.2f, 0.2f, 0.2f, 0.2f, 0.3f,
                                                                    0.3f, 0.3f, 0.4f, 0.4f, 0.5f};

    engine::GameObject* skinUICamera = nullptr;
    Character* skinCharacter = nullptr;
    // The character that receives the outfit on selection, while skinCharacter is only the preview
    // on this screen.
    engine::Ref<Character> playerCharacter;
    engine::Text* selectedIndexText = nullptr;
    engine::Text* skinNameText = nullptr;
    // Who wears the skins shown: the rider chosen in the select scene, as the race dresses it.
    engine::Text* riderNameText = nullptr;
    engine::Text* trophiesText = nullptr;
    engine::Text* selectButtonText = nullptr;
    engine::Text* ironTubeText = nullptr;
    engine::Text* watchAndTryTimerText = nullptr;
    engine::GameObject* watchAndTryTextContainer = nullptr;
    engine::Image* selectButtonLockImage = nullptr;
    engine::Image* backgroundImage = nullptr;
    engine::Image* risingSunImage = nullptr;
    engine::Button* selectButton = nullptr;
    engine::Button* watchAndTryButton = nullptr;
    engine::Button* unlockButton = nullptr;
    PulsingButtonAnimator* unlockButtonPulsingAnimator = nullptr;
    // Faded out while this popup is open and enabled again when it closes.
    std::vector<engine::Ref<ViewBehaviour>> disabledViews;
    std::array<TubeTextureContainer, 3> tubeTextureContainers;
    std::vector<UIParticleSystem*> bottomUIParticles;
    UIParticleSystem* centerUIParticles = nullptr;
    UIParticleSystem* unlockParticles = nullptr;
    std::string normalBackground;
    std::string specialBackground;
    engine::Color normalRisingSunColor = engine::Color::white;
    engine::Color specialRisingSunColor = engine::Color::white;
    // Scale of the tubes not in use; the one in use is drawn at 1.
    float selectedTubeMaterialButtonSize = 0.8f;
    bool isIronTubeIncluded = true;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void MoveIndex(int next);
    void SelectSkin();
    void SelectIronTube();
    void SetTubeIndex(int index);
    void UnlockRandomSkin();
    void CloseButtonClicked();

    int SelectedIndex() const { return selectedIndex; }
    // Throws for an index without an entry, which includes that of the iron tube.
    int TubeIndex(int skin) const { return tubeIndices.at(skin); }
    bool IsIronTubeEntry() const;
    bool IsSkinUnlockAnimationActive() const { return isSkinUnlockAnimationActive; }
    engine::TimeSpan IronTubeTime() const { return ironTubeTime; }

  protected:
    void UpdateView() override;

  private:
    int SkinCount() const;
    bool IsSkinOwned(int skin) const;
    bool IsTubeOwned(int skin, int tube) const;
    PlayerSkin PreviewSkin() const;
    void SetIronTube();
    void SetIronTubeView(bool ironTube);
    void UpdateTubeSlots(bool ironTube, bool skinOwned, int trophies);
    static void ShowTube(TubeTextureContainer& slot, const engine::Color& colour, bool owned, bool pressable);
    void CheckWatchAndTryState();
    void SetSelectablesInteractable(bool interactable);
    void ShowOnPreview(const PlayerSkin& skin, bool ironTube);
    engine::Routine IronTubeTimer();
    engine::Routine CountTrophiesDown(int count, int initial);
    engine::Routine UnlockAnimation(int unlockedSkin);

    // Runs from 0 to SkinCount(), where the top value stands for the iron tube and is no valid
    // index into the skins.
    int selectedIndex = 0;
    std::vector<int> tubeIndices;
    // The saved skin as of the last opening, and the outfit worn with the iron tube.
    int defaultIndex = 0;
    engine::TimeSpan ironTubeTime;
    std::vector<engine::Button*> selectables;
    // Matches selectables by position and is filled only while the buttons are locked.
    std::vector<bool> selectableStates;
    bool isSkinUnlockAnimationActive = false;
};
