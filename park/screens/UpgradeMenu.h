/*
 * Holds the scene references of the castle menu and the handlers that keep them current. Each
 * upgrade has a button, a level text, a price text and an ad badge, which the handlers refresh
 * together. References left null are skipped when the menu updates.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "park/sim/ButtonBindings.h"
#include "park/sim/GameManager.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

// The castle menu: lobby capacity, line capacity and visitor frequency, with
// the plus sign on the castle button that wiggles while one of them can be
// bought, and a one-time hint.
class UpgradeMenu : public engine::Component {
  public:
    // Saved in PlayerPrefs; a different key would show the hint again to players who have seen it.
    static constexpr const char* kHintKey = "CastleNotificationShownBefore";
    // Slides level of the current location from which the plus sign may wiggle and the hint may
    // show.
    static constexpr int32_t kHintSlidesLevel = 7;
    // Seconds after Awake during which refreshed rows spawn no flourish.
    static constexpr float kFlourishAfterLoad = 1.0f;

    engine::GameObject* menuPanel = nullptr;
    engine::Button* uLobbyCapacityBtn = nullptr;
    engine::Button* uQueueCapacityBtn = nullptr;
    engine::Button* uQueueFrequencyBtn = nullptr;
    engine::Text* lobbyPrice = nullptr;
    engine::Text* queuePrice = nullptr;
    engine::Text* frequencyPrice = nullptr;
    // Ad badges; Buy looks at them to choose between soft currency and a video.
    engine::GameObject* uLobbyCapacityAdObj = nullptr;
    engine::GameObject* uQueueCapacityAdObj = nullptr;
    engine::GameObject* uQueueFrequencyAdObj = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Button* backPanelBtn = nullptr;
    engine::Text* lobbyLevel = nullptr;
    engine::Text* frequencyLevel = nullptr;
    engine::Text* queueLevel = nullptr;
    engine::GameObject* castleText = nullptr;  // flourish template
    engine::Animator* castlePlusAnimator = nullptr;
    engine::GameObject* castlePlus = nullptr;
    engine::GameObject* castleUpgradeNotification = nullptr;
    engine::AudioClipPtr openPanelSfx, buttonClickSfx;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void UpdateButtonStates();
    void UpdateLobbyCapacityPrice();
    void UpdateQueueCapacityPrice();
    void UpdateFrequencyPrice();
    void LocationSwitched();
    void OpenPanel();
    void ClosePanel();
    // Call it after the buttons' states are set, since it judges by their interactable flags.
    void CheckPlusButtonWigging();
    bool IsOpen() const;

  private:
    void UpdateCastleText(ParkUpgrade upgrade, engine::Button* button, engine::Text* level,
                          engine::Text* price, int32_t current, int32_t maximum);
    void SpawnCastleText(engine::Button* button);

    ButtonBindings buttons_;
    // Engine time at Awake, the start of the flourish delay.
    double loadedAt_ = 0.0;
};
