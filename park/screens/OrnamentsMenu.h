#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "park/sim/ButtonBindings.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class OrnamentMenuElement;

// The pop-up list of the current location's ornaments, one entry each.
class OrnamentsMenu : public engine::Component {
  public:
    engine::GameObject* menuPanel = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Button* backPanelBtn = nullptr;
    engine::AudioClipPtr openPanelSfx, buttonClickSfx;
    engine::GameObject* entryTemplate = nullptr;
    engine::GameObject* menuScroll = nullptr;
    float entryHeight = 150.0f;
    // The coins being spent, in the list's own header, shown where the list covers the top bar (a
    // landscape window).
    engine::Text* coinsTxt = nullptr;
    engine::GameObject* coinsRow = nullptr;
    // In the order of the location's ornaments. LocationSwitched destroys the objects behind these
    // pointers before clearing them.
    std::vector<OrnamentMenuElement*> ornamentMenuElements;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override { LocationSwitched(); }
    // Entries stand in as many columns as the list is wide enough for (two in a landscape window).
    void LateUpdate() override;

    void LocationSwitched();
    void UpdateButtonStates();
    void OpenPanel();
    void ClosePanel();
    bool IsOpen() const;

  private:
    void Arrange();

    ButtonBindings buttons_;
    int columns_ = 0;
};
