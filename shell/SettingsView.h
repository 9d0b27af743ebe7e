#pragma once

#include "game/ViewBehaviour.h"

// The settings popup: its music, sound and vibration switches act at once;
// closing it is what writes them to the save.
class SettingsView : public ViewBehaviour {
  public:
    void OnEnable() override { UpdateView(); }
    void Update() override;
    void OnClickContinue();

  protected:
    void UpdateView() override {}
};
