#pragma once

#include "engine/core/SceneManager.h"
#include "race/progress/ScoreController.h"
#include "shell/ViewBehaviour.h"

// The popup that unlocks a skin. Its contents arrive with their own feature; until then it is an
// empty screen that can be switched to, and closing it after a race goes on to the next one.
class SkinUnlockView : public ViewBehaviour {
  public:
    void OnEnable() override { UpdateView(); }
    void OnDisable() override {
        const ScoreController* score = ScoreController::Instance();
        if (reloading_ || !score || !score->IsRaceOver()) return;
        reloading_ = true;
        engine::SceneManager::LoadScene("Main");
    }

  protected:
    void UpdateView() override {}

  private:
    bool reloading_ = false;
};
