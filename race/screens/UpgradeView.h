/*
 * Declares a button view whose widgets are plain pointers, null by default; the view checks each
 * one before use, so a layout may leave some out. InitializeView only stores the index, so the
 * display changes at the next UpdateView or ForceUpdateView.
 */
#pragma once

#include <string>

#include "race/progress/UpgradeDisplay.h"

class PulsingButtonAnimator;
namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// One upgrade button of the start screen: level, price and effect, or the
// video marker when the points do not suffice.
class UpgradeView : public UpgradeDisplay {
  public:
    engine::Text* upgradeLevelText = nullptr;
    engine::Text* upgradePriceText = nullptr;
    engine::Text* upgradeButtonTitleText = nullptr;
    engine::Text* upgradeDescriptionText = nullptr;
    engine::Image* upgradeButtonSymbolImage = nullptr;
    engine::Image* upgradeButtonImage = nullptr;
    // Shown exactly when the upgrade cannot be purchased, in place of the price text.
    engine::GameObject* upgradeAdContainer = nullptr;
    engine::Button* upgradeButton = nullptr;
    engine::GameObject* upgradeReminder = nullptr;
    PulsingButtonAnimator* pulsingButtonAnimator = nullptr;
    std::string upgradeAdButtonSprite;
    // Alpha of the white tint on the title and symbol.
    float upgradeNormalAlpha = 1.0f;
    int upgradeViewIndex = 0;
    // Mirrors what the animator was last told, except after OnDisable, which just resets it.
    bool isPulsing = false;

    void Awake() override;
    void OnDisable() override;

    void InitializeView(int index) override { upgradeViewIndex = index; }
    void ShowUpgradeReminder(bool show) override;
    void ForceUpdateView() override { UpdateView(); }
    bool IsPulsing() const { return isPulsing; }

  protected:
    void UpdateView() override;

  private:
    void SetNormalColours();
    void StartPulsing();
    void StopPulsing();

    std::string normalButtonSprite_;
};
